// Colour as it is, fogged: lines, tracers, glows.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;

uniform mat4 u_Model;
uniform mat4 u_ViewProjection;

out vec3 v_World;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  v_Color = a_Color;
  v_Uv = a_Uv;
  gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_World;
in vec4 v_Color;
in vec2 v_Uv;

uniform vec3 u_Eye;
uniform int u_FogMode;
uniform vec3 u_FogColor;
uniform vec3 u_FogParameters;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec2 _MainTexOffset;

out vec4 fragColor;

void main() {
  vec4 base = v_Color * _Color * texture(_MainTex, v_Uv + _MainTexOffset);
  float distance = length(u_Eye - v_World);
  float clearAir = 1.0;
  if (u_FogMode == 1) {
    clearAir = clamp((u_FogParameters.y - distance) / max(u_FogParameters.y - u_FogParameters.x, 1e-4), 0.0, 1.0);
  } else if (u_FogMode == 2) {
    clearAir = exp(-u_FogParameters.z * distance);
  }
  fragColor = vec4(mix(u_FogColor, base.rgb, clearAir), base.a);
}
#endif
