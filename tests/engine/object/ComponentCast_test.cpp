// GetComponent's cast remembers, per concrete type, whether a component is a T and where its T
// part sits: the answers must match dynamic_cast every time, second bases included.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

using namespace engine;

namespace {

struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};
struct Plain : Behaviour {};
struct Button2 : Behaviour, Tappable {};       // Tappable sits after the Behaviour part
struct FancyButton : Button2 {};
struct OtherTappable : Plain, Tappable {};

TEST(ComponentCast, AnswersAsDynamicCastDoesForEveryConcreteTypeAndBase) {
    Engine e;
    for (int round = 0; round < 3; ++round) {  // the first round works the answers out, the rest look them up
        GameObject* go = GameObject::Create("go");
        auto* plain = go->AddComponent<Plain>();
        auto* button = go->AddComponent<Button2>();
        auto* fancy = go->AddComponent<FancyButton>();
        auto* other = go->AddComponent<OtherTappable>();
        for (Component* c : {static_cast<Component*>(plain), static_cast<Component*>(button),
                             static_cast<Component*>(fancy), static_cast<Component*>(other)}) {
            EXPECT_EQ(ComponentCast<Tappable>(c), dynamic_cast<Tappable*>(c));
            EXPECT_EQ(ComponentCast<Button2>(c), dynamic_cast<Button2*>(c));
            EXPECT_EQ(ComponentCast<const Plain>(c), dynamic_cast<const Plain*>(c));
        }
        EXPECT_EQ(go->GetComponent<Tappable>(), static_cast<Tappable*>(button));
        EXPECT_EQ(go->GetComponents<Tappable>().size(), 3u);
        EXPECT_EQ(go->GetComponents<Button2>().back(), fancy);
        go->GetComponent<Tappable>()->taps = round;  // a wrong offset would write over something else
        EXPECT_EQ(button->taps, round);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    }
}

}  // namespace
