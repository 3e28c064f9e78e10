// Washes colour out of the view towards its brightness, or drives it up.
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
uniform float _Saturation;
out vec4 fragColor;

void main() {
  vec3 color = texture(u_Source, v_Uv).rgb;
  float brightness = dot(color, vec3(0.2126, 0.7152, 0.0722));
  fragColor = vec4(max(mix(vec3(brightness), color, _Saturation), 0.0), 1.0);
}
#endif
