/*
 * Steps a particle system through simulated frames and checks its live count, clock, colours and
 * play state. The fixture builds an idle system; each test starts it and moves time on with
 * Frames. The counts rest on frames of a tenth of a second and, unless a test sets other values,
 * ten particles a second that live one second each.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

class ParticleSystemTest : public testing::EngineTest {
protected:
    ParticleSystemTest() {
        GameObject* node = GameObject::Create("Sparks");
        // Adding the component to an inactive node leaves time to clear playOnAwake. On an active
        // node the system would already be playing when AddComponent returns.
        node->SetActive(false);
        particles = node->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        node->SetActive(true);
    }
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
    EXPECT_FALSE(particles->isPlaying());
    particles->Play();
    Frames(5);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 5);
    Frames(15);  // one second of lifetime keeps ten alive
    EXPECT_EQ(particles->particleCount(), 10);
    particles->emissionEnabled = false;
    Frames(5);
    EXPECT_EQ(particles->particleCount(), 5);
    particles->emissionEnabled = true;  // no burst of the skipped instants
    // One particle is born and one dies in this frame, so the count stays at five.
    Frames(1);
    EXPECT_EQ(particles->particleCount(), 5);
}

TEST_F(ParticleSystemTest, PauseFreezesAndStopLetsParticlesAgeOut) {
    particles->Play();
    Frames(4);
    particles->Pause();
    Frames(10);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_EQ(particles->particleCount(), 4);
    particles->Play();  // resumes
    Frames(1);
    EXPECT_EQ(particles->particleCount(), 5);
    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    // Stop ends emission at once, but isStopped turns true only after the last particle has aged
    // out.
    EXPECT_FALSE(particles->isStopped());
    Frames(10);
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateRunsAtOnceFromTheStartAndPauses) {
    particles->Play();
    Frames(3);
    particles->Simulate(2);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_EQ(particles->particleCount(), 10);
    EXPECT_NEAR(particles->time(), 2, 1e-5);
    // Passing false carries on from the present state, so the clock reads 2 + 0.5. The call before
    // it restarted, which is why its clock read 2 and not 2.3.
    particles->Simulate(0.5f, false);
    EXPECT_EQ(particles->particleCount(), 10);
    EXPECT_NEAR(particles->time(), 2.5, 1e-5);
}

TEST_F(ParticleSystemTest, StartColourTintsParticlesEmittedAfterIt) {
    particles->Play();
    Frames(2);
    particles->startColor = {0, 0.5f, 1, 1};
    Frames(1);
    particles->Emit(2);
    const auto& colors = particles->particleColors();
    ASSERT_EQ(colors.size(), 5u);
    // Colours stand in emission order: 0 and 1 predate the change, 2 came from the next frame, 3
    // and 4 from Emit.
    EXPECT_EQ(colors[0], (Color{1, 1, 1, 1}));
    EXPECT_EQ(colors[2], (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(colors[4], (Color{0, 0.5f, 1, 1}));
}

TEST_F(ParticleSystemTest, AOneCycleEffectEndsAfterItsDurationAndLifetime) {
    particles->loop = false;
    particles->duration = 0.3f;
    particles->startLifetime = 0.5f;
    particles->Play();
    Frames(3);
    EXPECT_EQ(particles->particleCount(), 3);
    Frames(3);
    // Emission ended at 0.3 s, but at 0.6 s particles are still alive and keep the system playing.
    EXPECT_TRUE(particles->isPlaying());
    Frames(2);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_TRUE(particles->isStopped());
}

TEST_F(ParticleSystemTest, PlaysOnEnableWhenAsked) {
    GameObject* node = GameObject::Create("Burst");
    auto* burst = node->AddComponent<ParticleSystem>();
    EXPECT_TRUE(burst->isPlaying());
}

}  // namespace
}  // namespace platform
