#pragma once

#include <epoxy/gl.h>
#include <string>

namespace zarnivo {

// A linked vertex + fragment program. The sources carry no #version line: the one for
// the running context (desktop GL 3.3 core or GLES 3.0) is put in front.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    // "#version 330 core" or "#version 300 es" with the precision GLES wants.
    static std::string Prefix();

private:
    GLuint program_ = 0;
};

} // namespace zarnivo
