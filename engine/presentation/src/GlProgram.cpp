/*
 * Compiles and links a vertex and fragment shader pair into one program object and looks up its
 * uniform locations once. Build either returns a finished program or deletes what it made and
 * leaves a message in the caller's string. The constructor runs only after a successful link,
 * since uniform locations exist only then.
 */
#include "GlProgram.h"

#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zero byte, so that an empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // Success leaves the error text untouched; 0 is never a shader's name, so it can stand for
    // failure.
    if (compiled == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderSource& source, ShaderDialect dialect, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, WithDialect(source.vertex, dialect), error);
    if (vertex == 0) return nullptr;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, WithDialect(source.fragment, dialect), error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps attached shaders alive, so deleting them here only marks them to go with
    // it, whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<GlProgram>(new GlProgram(program, source));
}

GlProgram::GlProgram(GLuint id, const ShaderSource& source)
    : id_(id),
      name_(source.name),
      transparent_(source.transparent),
      keepsAlpha_(source.keepsAlpha),
      viewProjection_(glGetUniformLocation(id, "uViewProjection")),
      toLight_(glGetUniformLocation(id, "uToLight")),
      lightColor_(glGetUniformLocation(id, "uLightColor")),
      ambient_(glGetUniformLocation(id, "uAmbient")),
      blurStep_(glGetUniformLocation(id, "uBlurStep")),
      holeCenter_(glGetUniformLocation(id, "_Center")),
      holeRadius_(glGetUniformLocation(id, "_Slider")) {
    // glUniform1i writes to the program in use. The sampler's unit is kept in the program, so
    // setting it once is enough; a name the shader lacks gives location -1, which GL ignores.
    glUseProgram(id_);
    glUniform1i(glGetUniformLocation(id_, "uTexture"), 0);
    glUseProgram(0);
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace engine
