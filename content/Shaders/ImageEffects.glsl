// The passes of the camera's image effects, chosen by u_Mode:
//   0 draws the source back unchanged;
//   1 washes its colour out towards its brightness by _Saturation, or drives it up;
//   2 smears it towards _BlurCenter by _BlurFactor, and 3 lays that smear (_BlurTex) over the sharp source by
//     _LerpFactor, more towards the edges, where streaks belong;
//   4 keeps what is brighter than _Threshold, and 5 adds its blurred glow (_BloomTex) back by _Intensity.
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;

out vec2 v_Uv;

void main() {
  v_Uv = a_Uv;
  gl_Position = vec4(a_Position, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec2 v_Uv;

uniform sampler2D u_Source;
uniform int u_Mode;
uniform float _Saturation;
uniform sampler2D _BlurTex;
uniform float _BlurFactor;
uniform vec2 _BlurCenter;
uniform float _LerpFactor;
uniform sampler2D _BloomTex;
uniform float _Threshold;
uniform float _Intensity;

out vec4 fragColor;

const int kRadialTaps = 10;
const vec3 kLuminance = vec3(0.2126, 0.7152, 0.0722);

void main() {
  vec3 color = texture(u_Source, v_Uv).rgb;
  if (u_Mode == 1) {
    color = max(mix(vec3(dot(color, kLuminance)), color, _Saturation), 0.0);
  } else if (u_Mode == 2) {
    vec2 towards = (_BlurCenter - v_Uv) * _BlurFactor * 0.02;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kRadialTaps; ++i) sum += texture(u_Source, v_Uv + towards * float(i)).rgb;
    color = sum / float(kRadialTaps);
  } else if (u_Mode == 3) {
    float edge = clamp(length(v_Uv - _BlurCenter) * 2.0, 0.0, 1.0);
    color = mix(color, texture(_BlurTex, v_Uv).rgb, clamp(_LerpFactor * (0.35 + edge), 0.0, 1.0));
  } else if (u_Mode == 4) {
    float brightness = max(color.r, max(color.g, color.b));
    color *= max(brightness - _Threshold, 0.0) / max(1.0 - _Threshold, 1e-3);
  } else if (u_Mode == 5) {
    color += texture(_BloomTex, v_Uv).rgb * _Intensity;
  }
  fragColor = vec4(color, 1.0);
}
#endif
