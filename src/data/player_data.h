// The saved profile as one record. The field order is the key order of the stored text, which
// profiles already on players' devices rely on: never reorder or rename a field.
#pragma once

#include <tuple>

#include "platform/storage/json_record.h"

namespace lava::game {

struct PlayerData {
    int MusicVolume = -1;  // decibels of the music mixer: -1 on, -80 off
    int SFXVolume = -4;    // decibels of the effects mixer: -4 on, -80 off
    int CoinCount = 0;
    int BestScore = 0;  // 0: no best score yet
    int CtrlMode = 1;   // a CtrlMode value; Button for a new player
    int NowSkinIdx = 0;
    NullableList PropSkinState;  // 1 owned, 0 not, by catalogue index; made by the catalogue
};

}  // namespace lava::game

template <>
struct lava::RecordFields<lava::game::PlayerData> {
    using Data = lava::game::PlayerData;
    static constexpr auto list = std::make_tuple(
        Field("MusicVolume", &Data::MusicVolume), Field("SFXVolume", &Data::SFXVolume),
        Field("CoinCount", &Data::CoinCount), Field("BestScore", &Data::BestScore),
        Field("CtrlMode", &Data::CtrlMode), Field("NowSkinIdx", &Data::NowSkinIdx),
        Field("PropSkinState", &Data::PropSkinState));
};
