// The sky round the camera, coloured by where it is looked at: the fog's own colour at the horizon, so that
// the far road melts into it, rising through the afterglow to the night above, with a glow low toward
// `_GlowYaw` and thin streaks of cloud drifting across it. Never fogged.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;

uniform mat4 u_Model;
uniform mat4 u_ViewProjection;

out vec3 v_World;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_World = world.xyz;
  gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_World;

uniform vec3 u_Eye;
uniform vec3 u_FogColor;
uniform float u_Time;

uniform vec4 _Afterglow;
uniform vec4 _Zenith;
uniform vec4 _Glow;
uniform vec4 _Cloud;
uniform float _GlowYaw;

out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x), u.y);
}

void main() {
  vec3 look = normalize(v_World - u_Eye);
  float up = max(look.y, 0.0);
  vec3 sky = mix(u_FogColor, _Afterglow.rgb, smoothstep(0.0, 0.12, up));
  sky = mix(sky, _Zenith.rgb, smoothstep(0.08, 0.6, up));

  float yaw = radians(_GlowYaw);
  vec2 toward = vec2(sin(yaw), cos(yaw));
  float facing = max(dot(normalize(look.xz + 1e-5), toward), 0.0);
  float low = 1.0 - smoothstep(0.0, 0.3, up);
  sky += _Glow.rgb * pow(facing, 6.0) * low * low;

  // Streaks: noise stretched along the horizon, seen only in a band above it, thinning overhead.
  float around = atan(look.x, look.z);
  vec2 at = vec2(around * 5.0 + u_Time * 0.004, up * 28.0);
  float streak = Noise(at) * 0.6 + Noise(at * vec2(2.3, 1.7) + 11.0) * 0.4;
  float band = smoothstep(0.03, 0.1, up) * (1.0 - smoothstep(0.25, 0.5, up));
  float cloud = smoothstep(0.55, 0.8, streak) * band;
  sky = mix(sky, _Cloud.rgb + _Glow.rgb * pow(facing, 3.0) * 0.35, cloud * _Cloud.a);

  fragColor = vec4(sky, 1.0);
}
#endif
