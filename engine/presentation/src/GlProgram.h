#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GlApi.h"
#include "GlShaderSources.h"

namespace engine {

// A linked shader program with the locations of the uniforms every built-in shader shares.
class GlProgram {
public:
    // None, with the compiler's or linker's message in `error`, when the source does not build.
    [[nodiscard]] static std::unique_ptr<GlProgram> Build(const ShaderSource& source, ShaderDialect dialect,
                                                          std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] GLuint id() const { return id_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool transparent() const { return transparent_; }
    // Its alpha is the picture's times the colour's (ShaderSource::keepsAlpha).
    [[nodiscard]] bool keepsAlpha() const { return keepsAlpha_; }
    [[nodiscard]] GLint viewProjectionLocation() const { return viewProjection_; }
    [[nodiscard]] GLint toLightLocation() const { return toLight_; }
    [[nodiscard]] GLint lightColorLocation() const { return lightColor_; }
    [[nodiscard]] GLint ambientLocation() const { return ambient_; }
    // -1 for the shaders that do not blur.
    [[nodiscard]] GLint blurStepLocation() const { return blurStep_; }
    // -1 for the shaders without a hole (the guide overlay's centre and radius, in window pixels).
    [[nodiscard]] GLint holeCenterLocation() const { return holeCenter_; }
    [[nodiscard]] GLint holeRadiusLocation() const { return holeRadius_; }

    // The pass whose uniforms the program holds, so that each pass sets them once per program.
    [[nodiscard]] std::uint64_t pass() const { return pass_; }
    void SetPass(std::uint64_t pass) { pass_ = pass; }

private:
    GlProgram(GLuint id, const ShaderSource& source);

    GLuint id_;
    std::string name_;
    bool transparent_;
    bool keepsAlpha_;
    GLint viewProjection_;
    GLint toLight_;
    GLint lightColor_;
    GLint ambient_;
    GLint blurStep_;
    GLint holeCenter_;
    GLint holeRadius_;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
