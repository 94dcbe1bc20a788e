// Fitting a long text into its box, as the name field does at every caret blink and a boxed
// label does when its text changes, for texts of 100 to 10,000 characters: the time of one fit
// should grow in proportion to the length.
#include <benchmark/benchmark.h>

#include <string>

#include "GameFont.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/ui/TextField.h"

namespace {

// `characters` characters of a name typed without a space, Latin and Chinese mixed.
std::string longName(long characters) {
    const std::string letters[] = {"W", "u", "名", "字"};
    std::string text;
    for (long i = 0; i < characters; ++i) text += letters[i % 4];
    return text;
}

// Texts of 100, 1,000 and 10,000 characters, timed in milliseconds, with the growth fitted.
void longTexts(benchmark::internal::Benchmark* run) {
    run->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
}

// The tutorial's name field (size 34 in a box of 200 x 50) showing the whole text.
void BM_NameFieldFitsItsText(benchmark::State& state) {
    engine::Log::setSink({});
    const std::string text = longName(state.range(0));
    engine::RefPtr<engine::TextField> field(
        engine::TextField::create("<name>", kGameFont, 34, {200, 50}));
    for (auto _ : state) {
        field->setString(text);
        benchmark::DoNotOptimize(field->getLabel()->getString().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NameFieldFitsItsText)->Apply(longTexts);

// A value of the player info's details (size 22, left-aligned in 120 x 30) wrapping the text.
void BM_BoxedLabelWrapsItsText(benchmark::State& state) {
    engine::Log::setSink({});
    const std::string text = longName(state.range(0));
    engine::RefPtr<engine::Label> label(
        engine::Label::create("", kGameFont, 22, {120, 30}, engine::TextHAlignment::Left));
    for (auto _ : state) {
        label->setString(text);
        label->setString("");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoxedLabelWrapsItsText)->Apply(longTexts);

}  // namespace

BENCHMARK_MAIN();
