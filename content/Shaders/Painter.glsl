// Flat interface shapes, in pixels from the bottom left of the target.
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;

uniform vec2 u_TargetSize;

out vec2 v_Uv;
out vec4 v_Color;

void main() {
  v_Uv = a_Uv;
  v_Color = a_Color;
  gl_Position = vec4(a_Position / u_TargetSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision mediump float;

in vec2 v_Uv;
in vec4 v_Color;

uniform sampler2D u_Texture;

out vec4 fragColor;

void main() { fragColor = texture(u_Texture, v_Uv) * v_Color; }
#endif
