// Draws a picture back over the view unchanged.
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
out vec4 fragColor;

void main() { fragColor = vec4(texture(u_Source, v_Uv).rgb, 1.0); }
#endif
