#include <gtest/gtest.h>

#include <glm/vector_relational.hpp>
#include <map>
#include <optional>
#include <tuple>

#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/VectorExpect.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::VecNear;

class Raycasts : public ::testing::Test {
protected:
    Node* Cube(const glm::vec3& position, Node* parent = nullptr) {
        Node* node = parent != nullptr ? parent->CreateChild("cube") : engine.CreateNode("cube");
        node->SetLocalPosition(position);
        node->AddComponent<BoxCollider>();
        return node;
    }
    Node* HitNode(const glm::vec3& origin, const glm::vec3& direction, float max = 100.0f) {
        const auto hit = engine.Physics().Raycast(origin, direction, max);
        return hit ? hit->node : nullptr;
    }

    Engine engine;
};

TEST_F(Raycasts, ReportsOnlyTheFirstBoxAlongTheRay) {
    Cube({6, 0, 0});
    Node* nearest = Cube({2, 0, 0});
    Cube({4, 0, 0});
    const auto hit = engine.Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, nearest);
    EXPECT_EQ(hit->collider, nearest->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit->distance, 1.5f);
    EXPECT_TRUE(VecNear(hit->point, {1.5f, 0, 0}));
    EXPECT_TRUE(VecNear(hit->normal, {-1, 0, 0}));
}

TEST_F(Raycasts, RayFromInsideABoxSkipsThatBox) {
    Node* self = Cube({0, 0, 0});
    EXPECT_EQ(HitNode(self->GetPosition(), {1, 0, 0}), nullptr);
    Node* neighbour = Cube({1, 0, 0});
    const auto hit = engine.Physics().Raycast(self->GetPosition(), {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, neighbour);
    EXPECT_FLOAT_EQ(hit->distance, 0.5f);
    // Off-centre inside the box, pointing the other way: nothing.
    EXPECT_EQ(HitNode({0.2f, 0.3f, -0.4f}, {-1, 0, 0}), nullptr);
}

TEST_F(Raycasts, MaximumDistanceIsInclusiveAndNothingBeyondIsFound) {
    Node* cube = Cube({5, 0, 0});  // near face at 4.5
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}, 4.4f), nullptr);
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}, 4.5f), cube);
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}, -1.0f), nullptr);
    EXPECT_EQ(HitNode({0, 0, 0}, {-1, 0, 0}), nullptr);  // behind the origin
    // The direction's length does not scale the distance.
    EXPECT_EQ(HitNode({0, 0, 0}, {0.001f, 0, 0}, 4.5f), cube);
}

// A 3×3×3 block with its centre cell empty, turned by 37 degrees about x and
// about y and moved: from every cube along each of the six axis directions of
// the block, the ray finds the nearest cube in that direction, across the
// empty cell if need be, or nothing at the edge.
TEST_F(Raycasts, TurnedBlockFindsTheRightNeighbourInEveryDirection) {
    Node* root = engine.CreateNode("cubeRoot");
    root->SetLocalPosition({0.5f, -1.0f, 8.0f});
    root->SetLocalEulerAngles({37, 37, 0});
    Node* parent = root->CreateChild("cubeParent");
    parent->SetLocalPosition({-1, -1, -1});
    std::map<std::tuple<int, int, int>, Node*> cells;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 3; ++z) {
                if (x == 1 && y == 1 && z == 1) {
                    continue;
                }
                cells[{x, y, z}] = Cube(glm::vec3(x, y, z), parent);
            }
        }
    }
    const glm::ivec3 steps[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    const glm::vec3 angles[] = {{0, 90, 0}, {0, 270, 0}, {270, 0, 0},
                                {90, 0, 0}, {0, 0, 0},   {0, 180, 0}};
    int hits = 0;
    for (const auto& [cell, cube] : cells) {
        for (int d = 0; d < 6; ++d) {
            cube->SetLocalEulerAngles(angles[d]);
            Node* expected = nullptr;
            glm::ivec3 at(std::get<0>(cell), std::get<1>(cell), std::get<2>(cell));
            for (at += steps[d]; glm::all(glm::greaterThanEqual(at, glm::ivec3(0))) &&
                                 glm::all(glm::lessThan(at, glm::ivec3(3)));
                 at += steps[d]) {
                if (auto it = cells.find({at.x, at.y, at.z}); it != cells.end()) {
                    expected = it->second;
                    break;
                }
            }
            EXPECT_EQ(HitNode(cube->GetPosition(), cube->GetForward()), expected)
                << "cell " << std::get<0>(cell) << std::get<1>(cell) << std::get<2>(cell)
                << " direction " << d;
            hits += expected != nullptr;
        }
    }
    EXPECT_EQ(hits, 26 * 6 - 54);  // 54 rays leave the block at its faces
}

TEST_F(Raycasts, InactiveDisabledAndDestroyedCollidersAreSkipped) {
    Node* first = Cube({2, 0, 0});
    Node* second = Cube({4, 0, 0});
    Node* third = Cube({6, 0, 0});
    Node* fourth = Cube({8, 0, 0});
    first->SetActive(false);
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}), second);
    second->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}), third);
    third->DestroyImmediate();
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}), fourth);
    first->SetActive(true);
    EXPECT_EQ(HitNode({0, 0, 0}, {1, 0, 0}), first);
    engine.Step(1.0f / 60.0f);  // the destroyed node's memory goes
    EXPECT_EQ(engine.Physics().ColliderCount(), 2u);
}

TEST_F(Raycasts, BoxSizeCentreAndNodeScaleShapeTheBox) {
    Node* node = Cube({0, 0, 10});
    auto* box = node->GetComponent<BoxCollider>();
    box->SetSize({1, 1, 4});
    box->SetCenter({0, 0, -1});         // local z from -3 to 1
    node->SetLocalScale({1, 1, 0.5f});  // world z from 8.5 to 10.5
    auto hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 8.5f);
    // Moved after a cast: the cached world box follows.
    node->SetLocalPosition({0, 0, 20});
    hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 18.5f);
    // A box flattened to nothing by a zero scale is never hit.
    node->SetLocalScale({1, 0, 1});
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}), nullptr);
}

// Boxes are kept in their parent's space: a parent that turns, scales or
// moves between casts, a cube moved to another parent, and a parent scaled
// to nothing are all seen by the next cast, in world distances and normals.
TEST_F(Raycasts, ParentsThatTurnScaleOrChangeBetweenCastsAreFollowed) {
    Node* block = engine.CreateNode("block");
    Node* cube = Cube({0, 0, 5}, block);
    auto hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    // Turned a quarter about y: the cube is now on +x.
    block->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}), nullptr);
    hit = engine.Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, cube);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_TRUE(VecNear(hit->normal, glm::vec3(-1, 0, 0), 1e-5f));
    // Scaled up: distances stay in world units, normals unit length.
    block->SetLocalEulerAngles({0, 0, 0});
    block->SetLocalScale({2, 2, 2});  // the cube spans z 9 to 11
    hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 3}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_TRUE(VecNear(hit->normal, glm::vec3(0, 0, -1), 1e-5f));
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}, 8.9f), nullptr);
    // Moved under another parent, keeping its place in the world.
    Node* other = engine.CreateNode("other");
    other->SetLocalPosition({0, 3, 0});
    cube->SetParent(other);
    block->SetLocalPosition({0, 50, 0});
    hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    // A parent scaled to nothing flattens its boxes away; back to one, it is found again.
    other->SetLocalScale({0, 0, 0});
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}), nullptr);
    other->SetLocalScale({1, 1, 1});
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}), cube);
    // A parent destroyed and another made: the new one's place counts.
    cube->SetParent(nullptr);
    other->DestroyImmediate();
    engine.Step(1.0f / 60.0f);
    Node* fresh = engine.CreateNode("fresh");
    fresh->SetLocalPosition({0, 0, 10});
    cube->SetParent(fresh, false);
    cube->SetLocalScale({1, 1, 1});
    cube->SetLocalPosition({0, 0, 0});
    hit = engine.Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

TEST_F(Raycasts, BadRaysFindNothingAndSaySo) {
    Cube({0, 0, 3});
    test::LogCapture logs;
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 0}), nullptr);
    EXPECT_EQ(HitNode({0, 0, 0}, {0, NAN, 1}), nullptr);
    EXPECT_EQ(HitNode({0, 0, 0}, {0, 0, 1}, NAN), nullptr);
    EXPECT_EQ(logs.Errors().size(), 3u);
}

}  // namespace
}  // namespace cubefly
