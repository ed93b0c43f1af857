// The Google Play card track: one card for each video, so many a day. Its whole state is in the save.
#pragma once

#include "framework/core/modules/ModuleMgr.h"

namespace ProjectApp {

class GPCardExchangeModel : public BaseModel {
public:
    int GooglePlayCardID() const;  // The next card's row.
    int TodayAddGPCardCount() const;
    float TotalGooglePlayCard() const;

    bool IsGooglePlayCardVisable() const;
    bool CanAddGooglePlayCard() const;

    void AddGooglePlayCard(float value);
    // Leaves the track where it is.
    void AddGooglePlayCardFromOtherModule(float value);

private:
    void AddListener() override;
};

class GPCardCongratulationModel : public BaseModel {};

}  // namespace ProjectApp
