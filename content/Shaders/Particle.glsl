// Camera-facing particles. Each vertex sits at its particle's centre; its normal carries the corner's offset
// in x and y and the particle's turn in degrees in z, and the quad is spread out here, towards the eye.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;

uniform mat4 u_ViewProjection;
uniform vec3 u_Eye;

out vec4 v_Color;
out vec2 v_Uv;
out float v_Distance;

void main() {
  vec3 toEye = u_Eye - a_Position;
  float distance = length(toEye);
  toEye = distance > 1e-5 ? toEye / distance : vec3(0.0, 0.0, -1.0);
  vec3 right = cross(vec3(0.0, 1.0, 0.0), toEye);
  right = length(right) > 1e-4 ? normalize(right) : vec3(1.0, 0.0, 0.0);
  vec3 up = cross(toEye, right);
  float turn = radians(a_Normal.z);
  vec2 corner = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * a_Normal.xy;
  v_Color = a_Color;
  v_Uv = a_Uv;
  v_Distance = distance;
  gl_Position = u_ViewProjection * vec4(a_Position + right * corner.x + up * corner.y, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec4 v_Color;
in vec2 v_Uv;
in float v_Distance;

uniform int u_FogMode;
uniform vec3 u_FogColor;
uniform vec3 u_FogParameters;

uniform vec4 _Color;
// 0: a soft round puff; 1: a four-pointed glint.
uniform float _Star;
// How much of the puff's middle is solid, from 0 (all falloff) to 1.
uniform float _Core;
// 1 for additive materials, which fade to nothing in fog instead of to its colour.
uniform float _Additive;

out vec4 fragColor;

void main() {
  vec2 p = v_Uv * 2.0 - 1.0;
  float r = length(p);
  float puff = 1.0 - smoothstep(_Core, 1.0, r);
  float rays = max(1.0 - abs(p.x) * 9.0, 0.0) * (1.0 - abs(p.y)) + max(1.0 - abs(p.y) * 9.0, 0.0) * (1.0 - abs(p.x));
  float star = clamp(rays + pow(max(1.0 - r * 2.2, 0.0), 2.0), 0.0, 1.0);
  float shape = mix(puff, star, _Star);
  vec4 color = v_Color * _Color;
  float clearAir = 1.0;
  if (u_FogMode == 1) {
    clearAir = clamp((u_FogParameters.y - v_Distance) / max(u_FogParameters.y - u_FogParameters.x, 1e-4), 0.0, 1.0);
  } else if (u_FogMode == 2) {
    clearAir = exp(-u_FogParameters.z * v_Distance);
  }
  vec3 rgb = mix(mix(u_FogColor, color.rgb, clearAir), color.rgb * clearAir, _Additive);
  fragColor = vec4(rgb, color.a * shape);
}
#endif
