/*
 * Simulates particles in the z plane of their object: Play throws out a burst, and each frame
 * ages, moves and removes particles before it adds the steady stream. Both sources go through
 * Emit, which holds the cap.
 */
#include "engine/components/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

void ParticleSystem::OnCreate() {
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (playOnCreate) Play();
}

void ParticleSystem::Play() {
    // After a pause, Play only resumes: no new burst, no higher count, and the time played goes
    // on.
    if (!paused_) {
        playCount_ += 1;
        playedFor_ = 0.0f;
        if (gameObject().ActiveInHierarchy()) Emit(burstCount);
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Random& dice = random();
    const Vector3 origin = gameObject().position();
    // Particles beyond the cap are dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = dice.Range(0.0f, 6.2831853f);
        const float speed = startSpeed * dice.Range(0.4f, 1.0f);
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f}, 0.0f});
    }
}

void ParticleSystem::OnFrame() {
    if (paused_) return;
    const float delta = time().deltaTime;
    for (Particle& p : particles_) {
        p.age += delta;
        if (gravity) p.velocity.y -= 9.81f * delta;
        p.position += p.velocity * delta;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    playedFor_ += delta;
    if (emissionRate > 0.0f && (looping || playedFor_ < lifetime)) {
        emissionDebt_ += emissionRate * delta;
        // The fraction is carried over: a rate of 50 with a frame of 0.03 s gives 1.5, so one
        // particle now and 0.5 owed. Without this, low rates would emit nothing at all.
        const int count = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(count);
        Emit(count);
    }
    // A single run counts as playing until its last particle has gone.
    if (!looping && playedFor_ >= lifetime && particles_.empty()) playing_ = false;
}

}  // namespace engine
