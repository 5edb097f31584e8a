/*
 * Holds the widget references of player rows and hands them to a visitor by name through
 * VisitFields. Human and online rows add a slot ID that the visitor doesn't get, so it stays 0
 * until MySlotID sets it. The last three classes visit nothing.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

// A player's row of the older new-game screens: name and avatar.
class PlayerSlot : public platform::Component {
public:
    platform::Ref<platform::Text> plName;
    platform::Ref<platform::Image> playerAvatar;

    template <class V>
    void VisitFields(V& v) {
        v("plName", plName);
        v("playerAvatar", playerAvatar);
    }

    void Fill(const std::string& name, const std::string& avatarSprite);
};

class AISlot : public PlayerSlot {};

class HumanSlot : public PlayerSlot {
public:
    platform::Ref<platform::InputField> inputField;
    platform::Ref<platform::Button> removeButton;  // takes this row's player out of the game

    // A template can't be virtual, so this one hides the base version and has to call it, or
    // plName and playerAvatar would not be visited.
    template <class V>
    void VisitFields(V& v) {
        PlayerSlot::VisitFields(v);
        v("inputField", inputField);
        v("removeButton", removeButton);
    }

    int MySlotID() const { return mySlotID_; }
    void MySlotID(int value) { mySlotID_ = value; }
    void SetInputFieldText(const std::string& text);

private:
    int mySlotID_ = 0;
};

// Inherits VisitFields unchanged, so only the name and avatar are visited.
class OnlineSlot : public PlayerSlot {
public:
    int MySlotID() const { return mySlotID_; }
    void MySlotID(int value) { mySlotID_ = value; }

private:
    int mySlotID_ = 0;
};

// Layout references of the older template; they carry no behaviour.
class GameConfigurationRef : public platform::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    void Init(const std::vector<platform::Ref<platform::Image>>&) {}
};
class PlayerGameConfRef : public platform::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};
class AiConfiguration : public platform::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};
