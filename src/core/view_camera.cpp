// The first-person 3D camera record and the two built-in shaders.
#include "core/view_camera.h"

// Holds the shared camera record and gives it a starting pose, a way to halt its motion and its
// two shader programs. ResetViewCamera leaves the shaders, uniform locations, lightRadius and the
// is3D and isSmooth2D flags as they are, so it can run after CompileViewShaders without undoing
// it. CompileViewShaders needs an open raylib window, because loading a shader creates GPU
// objects.
ViewCamera gViewCamera;

// The attribute and matrix names are raylib's defaults, which it binds by name when the shader
// loads; renaming one cuts that link.
static const char* kLitVertex = R"(#version 330
in vec3 vertexPosition;
in vec2 vertexTexCoord;
uniform mat4 mvp;
uniform mat4 matModel;
out vec3 fragWorldPos;
out vec2 fragTexCoord;
void main() {
    fragWorldPos = vec3(matModel * vec4(vertexPosition, 1.0));
    fragTexCoord = vertexTexCoord;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// Light falls off with the square of the remaining share of the radius: with lightRadius 18, a
// fragment 9 units away gets 0.5 * 0.5 = 0.25 of its colour, and from 18 units on it is black.
// Alpha is not dimmed.
static const char* kLitFragment = R"(#version 330
in vec3 fragWorldPos;
in vec2 fragTexCoord;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform vec3 lightPos;
uniform float lightRadius;
out vec4 finalColor;
void main() {
    vec4 base = texture(texture0, fragTexCoord) * colDiffuse;
    if (base.a < 0.1) discard;
    float d = distance(fragWorldPos, lightPos);
    float att = clamp(1.0 - d / lightRadius, 0.0, 1.0);
    att = att * att;
    finalColor = vec4(base.rgb * att, base.a);
}
)";

static const char* kCutoutVertex = R"(#version 330
in vec3 vertexPosition;
in vec2 vertexTexCoord;
in vec4 vertexColor;
uniform mat4 mvp;
out vec2 fragTexCoord;
out vec4 fragColor;
void main() {
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// The cutoff tests the texture's own alpha before any tint, so fading through colDiffuse or the
// vertex colour does not discard fragments here, while the lit shader tests after colDiffuse.
static const char* kCutoutFragment = R"(#version 330
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() {
    vec4 texel = texture(texture0, fragTexCoord);
    if (texel.a < 0.1) discard;
    finalColor = texel * colDiffuse * fragColor;
}
)";

void ResetViewCamera() {
    gViewCamera.camera.position = Vector3{3.0f, 0.6f, 0.0f};
    gViewCamera.camera.target = Vector3{3.0f, 0.6f, -1.0f};
    gViewCamera.camera.up = Vector3{0.0f, 2.0f, 0.0f};
    gViewCamera.camera.fovy = 65.0f;
    gViewCamera.camera.projection = CAMERA_PERSPECTIVE;
    gViewCamera.eyeX = 3.0f;
    gViewCamera.eyeZ = 0.0f;
    gViewCamera.eyeHeight = 0.6f;
    gViewCamera.dirX = 0.0f;
    gViewCamera.dirZ = 0.0f;
    gViewCamera.glideTargetX = 3.0f;
    gViewCamera.glideTargetZ = 0.0f;
    gViewCamera.glideStepX = 0.0f;
    gViewCamera.glideStepZ = 0.0f;
    gViewCamera.turnTargetDirX = 0.0f;
    gViewCamera.turnTargetDirZ = 0.0f;
    gViewCamera.turnStepX = 0.0f;
    gViewCamera.turnStepZ = 0.0f;
    gViewCamera.glideTargetCellX = 0;
    gViewCamera.glideTargetCellY = 0;
    gViewCamera.slideKind = SLIDE_NONE;
    gViewCamera.slideFrame = 0;
    gViewCamera.shakeFrames = 0;
    gViewCamera.shakeDirection = 0;
    gViewCamera.targetFacing = 0;
    gViewCamera.slideRender = 0;
}

// The eye, direction and targets keep their values, so a glide halted midway leaves the eye
// between its start and its target.
void StopViewCameraMotion() {
    gViewCamera.slideKind = SLIDE_NONE;
    gViewCamera.slideFrame = 0;
    gViewCamera.slideRender = 0;
    gViewCamera.glideStepX = 0.0f;
    gViewCamera.glideStepZ = 0.0f;
    gViewCamera.turnStepX = 0.0f;
    gViewCamera.turnStepZ = 0.0f;
    gViewCamera.shakeFrames = 0;
}

void CompileViewShaders() {
    gViewCamera.litShader = LoadShaderFromMemory(kLitVertex, kLitFragment);
    gViewCamera.cutoutShader = LoadShaderFromMemory(kCutoutVertex, kCutoutFragment);
    gViewCamera.lightPosLoc = GetShaderLocation(gViewCamera.litShader, "lightPos");
    gViewCamera.lightRadiusLoc = GetShaderLocation(gViewCamera.litShader, "lightRadius");
    // This sets the record's value; the shader's uniform is not uploaded here.
    gViewCamera.lightRadius = 18.0f;
}
