// The staged opening and closing of a message window, its particle pool and its effects.
#pragma once

#include <cstdint>

#include "raylib.h"
#include "ui/message_window_state.h"

void SetMessageWindowDefaultStyle(MessageWindow* window);
void SetMessageWindowAltStyle(MessageWindow* window);

// Scales the style's frame counts by its speed and starts the opening (phase 1, every value 0).
void ComputeMessageWindowTiming(MessageWindow* window);

// The first dead particle, cleared and alive with a random size and colour; null when the pool is full.
Particle* AllocParticle(MessageWindow* window);
void SpawnParticle(MessageWindow* window, float x, float y, float vx, float vy, int32_t life);
void SpawnSparkParticle(MessageWindow* window);
// count x emission factor particles flying out of (x, y) in random directions.
void EmitParticleBurst(MessageWindow* window, float x, float y, int count, float minSpeed, float maxSpeed);
// Adds rate x emission factor to the accumulator; returns the whole part and keeps the fraction.
int TakeEmitCount(MessageWindow* window, float rate);

float RandomFloat(float lo, float hi);
float Clamp01(float x);
float EaseOutCubic(float t);
float EaseOutBack(float t);
// Progress 0..1 of a stage of `length` frames starting at `start`; a stage under one frame is a step.
float GetPhaseProgress(float frame, float start, float length);
int32_t ScaleFrameCount(int32_t frames, float speed);

// One update of the phases, animation values, reveal clock, emitters and particle motion.
void StepMessageWindowAnimation(MessageWindow* window);
bool AnyParticleAlive(const MessageWindow* window);

// The horizontal glow line centred on centreX at row y.
void DrawGlowLine(float centreX, int y, float width, float alpha);
// The dimmed backdrop and the panel unfolding from its middle, with the flash.
void DrawMessageWindowPanel(const MessageWindow* window);
// The ring, the centre glow, the glow lines riding the panel edges and the particles.
void DrawMessageWindowEffects(const MessageWindow* window);
