// One direction of a separable Gaussian blur; run once across and once down.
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

uniform sampler2D u_Texture;
// One source pixel along the blur's direction, in uv.
uniform vec2 u_Step;
// The blur's radius, in source pixels.
uniform float u_Radius;
uniform vec2 u_UvScale;

out vec4 fragColor;

const int kTaps = 8;

void main() {
  // Taps spread over the radius; the linear filter blends neighbours, so few taps cover a wide blur.
  float spacing = max(u_Radius / float(kTaps), 1.0);
  float sigma = max(u_Radius / 2.0, 0.5);
  vec4 sum = texture(u_Texture, v_Uv);
  float total = 1.0;
  for (int i = 1; i <= kTaps; ++i) {
    float offset = float(i) * spacing;
    if (offset > u_Radius + 0.5) break;
    float weight = exp(-0.5 * offset * offset / (sigma * sigma));
    vec2 shift = u_Step * offset;
    sum += (texture(u_Texture, clamp(v_Uv + shift, vec2(0.0), u_UvScale)) +
            texture(u_Texture, clamp(v_Uv - shift, vec2(0.0), u_UvScale))) * weight;
    total += 2.0 * weight;
  }
  fragColor = sum / total;
}
#endif
