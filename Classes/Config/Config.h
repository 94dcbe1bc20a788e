#pragma once

// The one run-time setting that screens share: whether sound is on. It lives in memory only,
// so every start begins with sound on; switching it does not start or stop any sound itself.
class Config {
public:
    // The one Config, created on first use.
    static Config* sharedConfig();

    // Whether sound is on.
    [[nodiscard]] bool getAudioState() const { return audioOn_; }
    // Turns sound on or off; the caller pauses or resumes what plays.
    void updateAudioState(bool on) { audioOn_ = on; }

private:
    Config();
    bool audioOn_ = true;
};
