#pragma once

// Button ids of the three multiplayer screens; the builder and the actions share them.
namespace mp::menu {

// Multiplayer home.
inline constexpr int NameBox = 0;
inline constexpr int HeroPicker = 1;
inline constexpr int HostLocal = 2;
inline constexpr int HostGlobal = 3;
inline constexpr int CodeBox = 4;
inline constexpr int JoinCode = 5;
inline constexpr int Practice = 7;
inline constexpr int FirstFoundLobby = 10;  // one per found lobby, at most two
inline constexpr int ShownFoundLobbies = 2;
inline constexpr int Back = 100;

// Lobby screen; HeroPicker and Back ("Cancel", "Leave lobby") as on the home screen.
inline constexpr int ModePicker = 2;
inline constexpr int MapPicker = 3;
inline constexpr int RegionPicker = 4;
inline constexpr int Start = 5;
inline constexpr int CopyCode = 6;
inline constexpr int AddBot = 20;
inline constexpr int NewBotHero = 21;
inline constexpr int NewBotLevel = 22;
inline constexpr int FirstBotHero = 200;    // + member index
inline constexpr int FirstBotLevel = 300;   // + member index
inline constexpr int FirstBotRemove = 400;  // + member index
inline constexpr int BotRowEnd = 500;

// Results screen.
inline constexpr int BackToLobby = 0;
inline constexpr int PlayAgain = 1;

}  // namespace mp::menu
