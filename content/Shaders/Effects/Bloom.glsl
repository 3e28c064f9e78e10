// Pass 0 keeps what is brighter than _Threshold; pass 1 adds its blurred glow back over the view.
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
uniform sampler2D _BloomTex;
uniform int u_Pass;
uniform float _Threshold;
uniform float _Intensity;
out vec4 fragColor;

void main() {
  vec3 color = texture(u_Source, v_Uv).rgb;
  if (u_Pass == 0) {
    float brightness = max(color.r, max(color.g, color.b));
    float over = max(brightness - _Threshold, 0.0) / max(1.0 - _Threshold, 1e-3);
    fragColor = vec4(color * over, 1.0);
  } else {
    fragColor = vec4(color + texture(_BloomTex, v_Uv).rgb * _Intensity, 1.0);
  }
}
#endif
