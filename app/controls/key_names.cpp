/*
 * Builds once a table of bindable key codes with their display names and searches it linearly in
 * both directions. Codes 0–25 name the letters A–Z and 26–35 the digits 0–9, followed by named
 * keys and function keys.
 */
#include "app/controls/key_names.h"

namespace {

std::vector<std::pair<int, std::string>> buildKeyNameTable() {
    std::vector<std::pair<int, std::string>> table;
    for (int code = 0; code < 26; ++code) table.emplace_back(code, std::string(1, char('A' + code)));
    for (int code = 26; code < 36; ++code) table.emplace_back(code, std::string(1, char('0' + code - 26)));
    const std::pair<int, const char*> named[] = {
        {57, "Space"},      {58, "Enter"},       {36, "Esc"},       {59, "Backspace"}, {60, "Tab"},
        {38, "Left Shift"}, {42, "Right Shift"}, {37, "Left Ctrl"}, {41, "Right Ctrl"}, {39, "Left Alt"},
        {43, "Right Alt"},  {71, "Left"},        {72, "Right"},     {73, "Up"},        {74, "Down"},
        {65, "Insert"},     {66, "Delete"},      {64, "Home"},      {63, "End"},       {61, "Page Up"},
        {62, "Page Down"},  {75, "Num 0"},       {76, "Num 1"},     {77, "Num 2"},     {78, "Num 3"},
        {79, "Num 4"},      {80, "Num 5"},       {81, "Num 6"},     {49, ","},         {50, "."},
        {52, "/"},          {48, ";"},           {51, "'"},         {46, "["},         {47, "]"},
        {53, "\\"},         {56, "-"},           {55, "="},         {54, "`"},
    };
    for (const auto& [code, name] : named) table.emplace_back(code, name);
    // F1–F10 take codes 85–94 and F12 takes 96; code 95 has no entry, so keyName gives "-" for it.
    for (int f = 1; f <= 10; ++f) table.emplace_back(84 + f, "F" + std::to_string(f));
    table.emplace_back(96, "F12");
    return table;
}

}  // namespace

const std::vector<std::pair<int, std::string>>& keyNameTable() {
    // A function-local static, built on the first call and shared afterwards.
    static const std::vector<std::pair<int, std::string>> table = buildKeyNameTable();
    return table;
}

std::string keyName(int code) {
    for (const auto& [key, name] : keyNameTable())
        if (key == code) return name;
    // The rebinding screen refuses any key that gets this name.
    return "-";
}

int keyCodeFromName(const std::string& name) {
    for (const auto& [key, keyNameText] : keyNameTable())
        if (keyNameText == name) return key;
    // parseSlots turns this into an empty slot.
    return -1;
}
