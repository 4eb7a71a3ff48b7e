#pragma once

namespace swordarena {

// Anything a sword can hurt.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void AddDamage(float value) = 0;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = default;
    IDamageable& operator=(const IDamageable&) = default;
};

}  // namespace swordarena
