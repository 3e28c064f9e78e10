// Pass 0 smears the view towards _BlurCenter by _BlurFactor; pass 1 lays that over the sharp view by
// _LerpFactor, more towards the edges, where the streaks belong.
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;

uniform vec2 u_UvScale;

out vec2 v_Uv;

void main() {
  v_Uv = a_Uv * u_UvScale;
  gl_Position = vec4(a_Position, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec2 v_Uv;
uniform sampler2D u_Source;
uniform sampler2D _BlurTex;
uniform int u_Pass;
uniform float _BlurFactor;
uniform vec2 _BlurCenter;
uniform float _LerpFactor;
out vec4 fragColor;

const int kTaps = 10;

void main() {
  if (u_Pass == 0) {
    vec2 towards = (_BlurCenter - v_Uv) * _BlurFactor * 0.02;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kTaps; ++i) sum += texture(u_Source, v_Uv + towards * float(i)).rgb;
    fragColor = vec4(sum / float(kTaps), 1.0);
  } else {
    vec3 sharp = texture(u_Source, v_Uv).rgb;
    vec3 blurred = texture(_BlurTex, v_Uv).rgb;
    float edge = clamp(length(v_Uv - _BlurCenter) * 2.0, 0.0, 1.0);
    fragColor = vec4(mix(sharp, blurred, clamp(_LerpFactor * (0.35 + edge), 0.0, 1.0)), 1.0);
  }
}
#endif
