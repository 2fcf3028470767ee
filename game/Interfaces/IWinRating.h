#pragma once

// What the level session needs from the hints, which stand above it, to rate a win: the level's
// par (its hinted taps) and whether a hint was shown in this attempt. HintController answers.
class IWinRating {
  public:
    virtual ~IWinRating() = default;
    virtual int ParTaps() const = 0;
    virtual bool HintShown() const = 0;
};
