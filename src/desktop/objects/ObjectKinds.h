// The kinds of numbered objects. The numbers are part of the language:
// OBJECT_TYPE returns them.
#pragma once

namespace mvx {

enum Object_Kind : int {
  kForm0 = 0,
  kScene3D = 1,
  kButton = 2,
  kEdit = 3,
  kMemo = 4,
  kCombo = 5,
  kAlpha = 6,
  kForm = 7,
  kList = 8,
  kPicture = 9,
  kCheck = 10,
  kOption = 11,
  kMainMenu = 12,
  kSubMenu = 13,
  kSound = 14,
  kMovie = 15,
  kTrackBar = 16,
  kOpenDialog = 17,
  kSaveDialog = 18,
  kScrollBar = 19,
  kProgressBar = 20,
  kSpin = 21,
  kGrid = 22,
  kContainer = 23,
  kMemoRich = 24,
  kButtonPicture = 25,
  kDList = 26,
  kScene2D = 27,
  kTimer = 28,
  kPanel = 29,
  kMainMenuPop = 31,
  kContainerOption = 32,
  kOpenDialogPic = 33,
  kSaveDialogPic = 34,
  kShape = 35,
  kHViewer = 36,
  kSerial = 37,
  kLed1 = 38,
  kDigit1 = 39,
  kSwitch1 = 40,
  kImage = 41,
  kContainerTab = 42,
  kTab = 43,
  kSynEdit = 46,
  kChart = 47,
};

inline constexpr int kKindCount = 48;
inline constexpr int kMaxObjectNumber = 9999;
inline constexpr int kInitialObjectCapacity = 35;

// Kinds that can be the command target and hold ordinary objects.
inline bool Is_Container_Kind(int kind) {
  return kind == kForm0 || kind == kForm || kind == kContainer || kind == kPanel || kind == kTab;
}

}  // namespace mvx
