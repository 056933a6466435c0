#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class BusySection;

// The questions and messages of going online and offline. Every question answers through its
// callback on the message thread, so no nested modal loop runs while the link changes the tree.
class ConnectUi
{
public:
    enum SyncAnswer
    {
        mixerToPc = 0,
        pcToMixer = 1,
        noSync = 2
    };

    virtual ~ConnectUi() = default;

    // "Synchronize (recommended)": which way to bring the two copies together.
    virtual void askSyncDirection(std::function<void(SyncAnswer)> answer) = 0;
    // "Synchronize from PC": true to overwrite the console.
    virtual void confirmPcToMixer(std::function<void(bool)> answer) = 0;
    // "Incompatible Mixer Firmware!".
    virtual void firmwareRefused() = 0;
    // The console did not take the connection.
    virtual void connectFailed(const juce::String& address) = 0;
    // "Lost connection!" while the automatic reconnection is on, with the reason when the editor
    // gave the connection up (empty when the console went); `closed` runs when the box has gone.
    virtual void lostWithAutoReconnect(const juce::String& reason, std::function<void()> closed) = 0;
    // "Lost connection!", with the reason as above: true to connect again, at once when the
    // console is listed, else when it answers discovery.
    virtual void askReconnect(const juce::String& reason, std::function<void(bool)> answer) = 0;
    // The busy overlay while the connection is made or the editor's state is sent.
    virtual void setBusy(bool busy) = 0;
};

// The framework's asynchronous boxes and the shared busy overlay.
class FrameworkConnectUi : public ConnectUi
{
public:
    FrameworkConnectUi();
    ~FrameworkConnectUi() override;

    void askSyncDirection(std::function<void(SyncAnswer)> answer) override;
    void confirmPcToMixer(std::function<void(bool)> answer) override;
    void firmwareRefused() override;
    void connectFailed(const juce::String& address) override;
    void lostWithAutoReconnect(const juce::String& reason, std::function<void()> closed) override;
    void askReconnect(const juce::String& reason, std::function<void(bool)> answer) override;
    void setBusy(bool busy) override;

private:
    std::unique_ptr<BusySection> busy;
};
