#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class MeterField;
class MeterMuteBox;
class MeterLadders;
struct MeterLadder;
namespace ae
{
class Cchannel;
}

// One titled panel of the meter page: up to eight columns of one strip kind or of DCAs, each a
// colour field, a mono meter or a stereo pair, and a mute box. The kind's pre/post choice picks
// the levels the meters show. The block's meters are the ladders of one `MeterLadders`.
class MeterBlock : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numBlocks = 12;
    static constexpr int maxColumns = 8;
    static constexpr int mainBlock = 8;
    static constexpr int firstDcaBlock = 10;
    static constexpr int meterPointId = 10;

    struct Column
    {
        std::unique_ptr<MeterField> field;
        // The block's ladders of the column.
        MeterLadder* wide = nullptr;
        MeterLadder* left = nullptr;
        MeterLadder* right = nullptr;
        std::unique_ptr<MeterMuteBox> mute;
        // Null in the DCA blocks.
        ae::Cchannel* strip = nullptr;
        std::unique_ptr<ncl::Clistener> modeListener;
    };

    MeterBlock(int width, int height, int block);
    ~MeterBlock() override;

    void setMeterSource(bool post);
    // While off, the meters leave the meter trigger: the page is hidden most of the time while the
    // packets keep coming. While on, only the meters that show follow it.
    void setMetering(bool on);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int columnCount() const { return columns; }
    const Column& column(int j) const { return cols[static_cast<size_t>(j)]; }
    MeterLadders& ladders() const { return *meters; }
    bool isPost() const { return post != 0; }
    const char* getTitle() const;
    // The meter-point parameter that the block follows.
    ncl::Cpar* meterPoint() const;

private:
    bool isDcaBlock() const { return block >= firstDcaBlock; }
    void showMonoOrStereo(int j);

    const int block;
    const int columns;
    std::unique_ptr<MeterLadders> meters;
    std::array<Column, maxColumns> cols;
    uint8_t post = 0;
    bool metering = true;
    ncl::Clistener pointListener;
};
