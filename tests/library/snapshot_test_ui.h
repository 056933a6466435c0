#pragma once

// A stand-in for the GUI side of the library: records alerts and answers file choosers at once.

#include "library/libui.h"

#include <string>
#include <vector>

namespace vexotest
{

class RecordingLibraryUi : public LibraryUi
{
public:
    struct Alert
    {
        AlertType type;
        std::string line1, line2, line3;
        bool shown;
    };

    RecordingLibraryUi() { setLibraryUi(this); }
    ~RecordingLibraryUi() override { setLibraryUi(nullptr); }

    void alert(AlertType type, const char* line1, const char* line2, const char* line3, bool show) override
    {
        alerts.push_back({type, line1, line2, line3, show});
    }
    void setBusyVisible(bool visible) override { busyChanges.push_back(visible); }
    void chooseFile(const FileRequest& request, std::function<void(const juce::File&)> done) override
    {
        requests.push_back(request);
        done(answer);
    }
    void showMessage(const char*, const char*) override {}

    std::vector<Alert> alerts;
    std::vector<bool> busyChanges;
    std::vector<FileRequest> requests;
    // What the next chooser returns; an empty File is a cancel.
    juce::File answer;
};

} // namespace vexotest
