/*
 * Gives a physics test a clean engine with one empty scene, and short ways to put bodies in it.
 * SetUp resets the engine and the settings before it loads the scene, and the builders are meant
 * for the test's body, after that. A box without a Rigidbody is the fixed kind; the movable kinds
 * get their Rigidbody before their collider.
 */
#pragma once
// A fresh engine and physics world per test, with builders for the usual bodies.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace engine;

inline GameObject* StaticBox(Vec2 position, Vec2 size, float rotation = 0) {
    auto* o = GameObject::Create("Static");
    o->SetPosition(position);
    o->SetRotation(rotation);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}
inline GameObject* DynamicBox(Vec2 position, Vec2 size) {
    auto* o = GameObject::Create("Box");
    o->SetPosition(position);
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}
inline GameObject* Ball(Vec2 position, float radius) {
    auto* o = GameObject::Create("Ball");
    o->SetPosition(position);
    o->AddComponent<Rigidbody>();
    o->AddComponent<CircleCollider>()->SetRadius(radius);
    return o;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::ResetSettings();
        // Tests that call Engine::Reset themselves load the scene again by this name without
        // registering it anew.
        SceneManager::Register("PhysicsTest", [](Scene&) {});
        SceneManager::LoadScene("PhysicsTest");
    }
    void TearDown() override { Engine::Reset(); }
};

}  // namespace physics_test
