// Vertex-coloured surfaces under the scene's lights and fog. Shade is already baked into the colours, so the
// lights only add pools and direction on top. A rim light, off unless `_RimPower` is above 0, marks a surface
// out in `_RimColor`: its edges take most of the colour and, towards the top power of 30, all of it a little.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in float a_Glow;

uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;

out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;
out float v_Glow;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_Color = a_Color;
  v_Uv = a_Uv;
  v_Glow = a_Glow;
  gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
precision highp float;

const int kMostLights = 8;

in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;
in float v_Glow;

uniform vec3 u_Eye;
uniform vec3 u_Ambient;
uniform int u_LightCount;
uniform vec4 u_LightPositions[kMostLights];
uniform vec4 u_LightColors[kMostLights];
uniform int u_FogMode;
uniform vec3 u_FogColor;
uniform vec3 u_FogParameters;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec2 _MainTexOffset;
uniform float _Glow;
uniform vec4 _RimColor;
uniform float _RimPower;

out vec4 fragColor;

void main() {
  vec3 normal = normalize(v_Normal);
  if (!gl_FrontFacing) normal = -normal;
  vec3 light = u_Ambient;
  for (int i = 0; i < kMostLights; ++i) {
    if (i >= u_LightCount) break;
    vec4 position = u_LightPositions[i];
    vec4 color = u_LightColors[i];
    vec3 towards = position.xyz;
    float strength = 1.0;
    if (position.w > 0.5) {
      vec3 offset = position.xyz - v_World;
      float distance = length(offset);
      towards = offset / max(distance, 1e-4);
      // Full near the lamp, falling smoothly to nothing at its range.
      float reach = distance / color.a;
      float fade = clamp(1.0 - reach * reach, 0.0, 1.0);
      strength = fade * fade;
    }
    // A little light wraps past the terminator, as it does off a room's walls.
    float facing = max(dot(normal, towards) * 0.8 + 0.2, 0.0);
    light += color.rgb * strength * facing;
  }
  vec4 base = v_Color * _Color * texture(_MainTex, v_Uv + _MainTexOffset);
  float glow = clamp(v_Glow + _Glow, 0.0, 1.0);
  vec3 shaded = base.rgb * mix(light, vec3(1.0), glow);
  if (_RimPower > 0.0) {
    vec3 toEye = normalize(u_Eye - v_World);
    float edge = pow(1.0 - max(dot(normal, toEye), 0.0), 1.5);
    shaded = mix(shaded, _RimColor.rgb, clamp(edge * _RimPower / 30.0, 0.0, 1.0) * 0.8) +
             _RimColor.rgb * 0.15 * clamp((_RimPower - 22.0) / 8.0, 0.0, 1.0);
  }

  float distance = length(u_Eye - v_World);
  float clearAir = 1.0;
  if (u_FogMode == 1) {
    clearAir = clamp((u_FogParameters.y - distance) / max(u_FogParameters.y - u_FogParameters.x, 1e-4), 0.0, 1.0);
  } else if (u_FogMode == 2) {
    clearAir = exp(-u_FogParameters.z * distance);
  }
  fragColor = vec4(mix(u_FogColor, shaded, clearAir), base.a);
}
#endif
