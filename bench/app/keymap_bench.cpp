// Reading a key map file at start: the largest one within the bounds (2,800 entries), and files the
// bounded reader refuses before parsing (80,000 entries, nesting 30,000 deep). Each must take time
// linear in its size, so that a key map from elsewhere cannot stall the start.
#include "app/KeymapComponent.h"
#include "app/command_table_target.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace
{

std::string keyMappings(int count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<KEYMAPPINGS basedOnDefaults=\"1\">\n";
    for (int i = 0; i < count; ++i)
        text += "  <MAPPING commandId=\"" + std::string(i % 2 == 0 ? "2000" : "2001") +
                "\" description=\"Show HOME page\" key=\"ctrl + " + std::to_string(i % 10) + "\"/>\n";
    return text + "</KEYMAPPINGS>\n";
}

std::string keyMapNested(int depth)
{
    std::string text = "<KEYMAPPINGS>";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</KEYMAPPINGS>";
}

// Argument: 0 the largest accepted file, 1 too many entries, 2 too deep.
void BM_KeyMapRead(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const std::string text = which == 0   ? keyMappings(2800)
                             : which == 1 ? keyMappings(80000)
                                          : keyMapNested(30000);
    CommandTableTarget target;
    juce::ApplicationCommandManager manager;
    manager.registerAllCommandsForTarget(&target);
    const juce::TemporaryFile temp(".keys");
    temp.getFile().replaceWithData(text.data(), text.size());
    for (auto _ : state)
        if (KeymapComponent::readKeyMap(*manager.getKeyMappings(), temp.getFile()) != (which == 0))
            state.SkipWithError("the file was not read as its bounds say");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_KeyMapRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
