/*
 * Declares a particle emitter with public settings and private running state, which a reader
 * follows through the const accessors. Pausing freezes the particles in place, while Stop removes
 * them.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

// Simple CPU particles: a burst when played, and optionally a steady stream while playing.
class ParticleSystem : public Component {
public:
    using Kind = ComponentKindOf<ComponentKind::ParticleSystem, ParticleSystem>;

    Color startColor = Color::White();
    float startSize = 0.2f;
    float startSpeed = 3.0f;
    // Seconds. It serves twice: as the age at which a particle is removed, and as the length of
    // the steady stream when not looping.
    float lifetime = 0.6f;
    int burstCount = 20;
    float emissionRate = 0.0f;  // particles per second while playing
    bool looping = false;
    bool playOnCreate = true;
    bool gravity = true;
    // Room for this many is reserved at creation; raising it later still works, as the vector
    // grows.
    int maxParticles = 200;

    void Play();
    void Pause() { paused_ = true; }
    void Stop();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    int PlayCount() const { return playCount_; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    float playedFor_ = 0.0f;
    // The part of a particle owed by the stream, carried from frame to frame.
    float emissionDebt_ = 0.0f;
};

}  // namespace engine
