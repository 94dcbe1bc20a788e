# The libraries of the browser build, from the prefix tools/web/build_libs.sh fills (its
# pkg-config files found through PKG_CONFIG_LIBDIR, which the "web" preset points at it), and
# the JSON headers, which need no build and are taken from the machine's own package.
set(LUMIVANE_WEB_PREFIX "$ENV{LUMIVANE_WEB_PREFIX}" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS ${LUMIVANE_WEB_PREFIX}/lib/pkgconfig)
    message(FATAL_ERROR "no libraries built for the browser in '${LUMIVANE_WEB_PREFIX}': "
                        "run bash tools/web.sh, which builds them")
endif()
# The toolchain looks for libraries in the browser's system folder only.
list(APPEND CMAKE_FIND_ROOT_PATH ${LUMIVANE_WEB_PREFIX})
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(SQLite::SQLite3 ALIAS PkgConfig::SQLITE3)

find_path(NLOHMANN_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
# Copied beside the build: the machine's include folder itself must stay out of a browser
# build, whose C library is another.
file(COPY ${NLOHMANN_JSON_HEADERS}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json
    SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-headers)
