/*
 * Compiles a vertex and a fragment source, each behind the running context's version line, and
 * links them into one GL program that the object owns. Build stops at the first step that fails,
 * hands back GL's log as the message and deletes the shaders it made. It needs a current GL
 * context, as does destroying a program that was built.
 */
#include "render/ShaderProgram.h"

#include <vector>

namespace zarnivo {

namespace {
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the text terminated even when the driver reports a log length
        // of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::Prefix() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

bool ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                          std::string& error) {
    // GLSL wants #version ahead of everything else, so the prefix goes in front.
    const GLuint vs = Compile(GL_VERTEX_SHADER, Prefix() + vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, Prefix() + fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked here; GL frees it when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        glDeleteProgram(program_);
        // Back to zero, so the destructor does not delete the program a second time.
        program_ = 0;
        return false;
    }
    return true;
}

} // namespace zarnivo
