/*
 * The thread's body calls both shared() accessors, pictures before fonts, and the destructor joins
 * it before thread_ is destroyed.
 */
#include "LibraryOpener.h"

#include "engine/services/FontLibrary.h"
#include "engine/services/ImageLibrary.h"

namespace desktop {

LibraryOpener::LibraryOpener()
    : thread_([] {
          (void)engine::ImageLibrary::shared();
          (void)engine::FontLibrary::shared();
      }) {}

LibraryOpener::~LibraryOpener() {
    thread_.join();
}

}  // namespace desktop
