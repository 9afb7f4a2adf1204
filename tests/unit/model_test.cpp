// The model functions, the equilibrium, what can be drawn, and the scale.
#include "model/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using model::Model;

namespace {
Model make(float A, float B, float C, float D, float MPC, float M) {
  Model m;
  m.A = A, m.B = B, m.C = C, m.D = D, m.MPC = MPC, m.M = M;
  model::COMPUTE_EQUILIBRIUM(m);
  return m;
}
}  // namespace

TEST(Model, WorkedEquilibriumLiesOnBothCurves) {
  Model m = make(60, 240, 0.5f, 550, 0.8f, 200);
  EXPECT_NEAR(m.YE, 352.17f, 0.005f);
  EXPECT_NEAR(m.RE, 23.0f, 0.001f);
  EXPECT_NEAR(model::LM(m, m.YE), m.RE, 0.001f);
  EXPECT_TRUE(model::equilibrium_drawable(m));
  // A change of government expenditure or of the money supply raises income.
  EXPECT_GT(model::YE(m, 20, 0), m.YE);
  EXPECT_GT(model::YE(m, 0, 50), m.YE);
  // COMPUTE_EQUILIBRIUM works at G = MG = 0 whatever they were.
  m.G = 20, m.MG = 50;
  model::COMPUTE_EQUILIBRIUM(m);
  EXPECT_EQ(m.G, 0);
  EXPECT_EQ(m.MG, 0);
  EXPECT_NEAR(m.YE, 352.17f, 0.005f);
}

TEST(Model, CurvesAndInversesHoldTheirIdentities) {
  Model m = make(60, 240, 0.5f, 550, 0.8f, 200);
  for (float G : {0.0f, 20.0f}) {
    m.G = G, m.MG = G * 2.5f;
    for (float Y : {320.0f, 352.17f, 380.0f, 500.0f}) {
      EXPECT_NEAR(model::YS(m, model::S(m, Y)), Y, 1e-3f) << Y;
      EXPECT_NEAR(model::YL1(m, model::L1(m, Y)), Y, 1e-3f) << Y;
      // On the IS curve investment equals saving; on the LM curve money
      // demand equals the money supply.
      EXPECT_NEAR(model::I(m, model::IS2(m, Y)), model::S(m, Y), 1e-3f) << Y;
      EXPECT_NEAR(model::L1(m, Y) + model::L2(m, model::LM(m, Y)), m.M + m.MG, 1e-3f) << Y;
    }
    for (float r : {1.0f, 5.0f, 23.0f, 40.0f})
      EXPECT_NEAR(model::MM(m, model::L2(m, r)) + model::L2(m, r), m.M + m.MG, 1e-3f) << r;
  }
}

TEST(Model, SetsThatCannotBeDrawn) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* why;
    float A, B, C, D, MPC, M;
  } cases[] = {
      {"MPC 0.9: saving 20 below C*A = 30, RE < 0", 60, 240, 0.5f, 550, 0.9f, 200},
      {"manual IS case A 200, MPC 0.8: RE < 0", 200, 240, 0.4f, 200, 0.8f, 300},
      {"manual IS case A 75, MPC 0.9: saving zero, RE a sliver of rounding", 75, 250, 0.4f, 200, 0.9f, 300},
      {"manual IS case A 74.99999, MPC 0.9: saving within the rounding of its terms", 74.99999f, 250, 0.4f,
       200, 0.9f, 300},
      {"YE overflows", 3e38f, 240, 0.5f, 550, 0.8f, 200},
      {"RE so small that 80 / RE is infinite", 60, 1e-45f, 0.5f, 550, 0.8f, 200},
      {"infinite money supply", 60, 240, 0.5f, 550, 0.8f, inf},
      {"M 3e38: finite YE and RE, but 1.2 M, the top of the range for MG, is not", 1, 1, 0.5f, 100, 0.5f,
       3e38f},
      {"M 2e38: M + 1.2 M, the money supply at that top, is not finite", 1, 1, 0.5f, 100, 0.5f, 2e38f},
      {"D 3e38: the rate sweep's end D / M is fine, but D (A + G_MAX) is not", 60, 240, 0.5f, 3e38f, 0.8f,
       200},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(model::equilibrium_drawable(make(c.A, c.B, c.C, c.D, c.MPC, c.M))) << c.why;
}

TEST(Model, BoundaryDrawIsRejectedThoughItsRateComesOutPositive) {
  // A = 50, C = 0.4, MPC = 0.9, M = 200: saving at YE is zero exactly, and
  // rounding leaves a sliver that makes RE huge and positive.
  int positive = 0;
  for (int B = 221; B <= 250; ++B)
    for (int D = 501; D <= 600; ++D) {
      const Model m = make(50, static_cast<float>(B), 0.4f, static_cast<float>(D), 0.9f, 200);
      positive += m.RE > 0;
      EXPECT_FALSE(model::equilibrium_drawable(m)) << B << " " << D;
    }
  EXPECT_GT(positive, 0);
}

TEST(Model, EveryDemonstrationDrawIsDrawableExactlyWhenSavingIsPositive) {
  // All 720000 sets the draw can give: drawable exactly when
  // (1 - MPC) * M > C * A, reckoned in whole tenths.
  int drawable = 0;
  for (int A = 50; A <= 69; ++A)
    for (int B = 221; B <= 250; ++B)
      for (int c = 4; c <= 5; ++c)
        for (int D = 501; D <= 600; ++D)
          for (int k = 4; k <= 9; ++k) {
            const Model m = make(static_cast<float>(A), static_cast<float>(B), static_cast<float>(c) / 10.0f,
                                 static_cast<float>(D), static_cast<float>(k) / 10.0f, 200);
            const bool expected = (10 - k) * 200 > c * A;
            ASSERT_EQ(model::equilibrium_drawable(m), expected)
                << A << " " << B << " " << c << " " << D << " " << k;
            drawable += expected;
          }
  EXPECT_EQ(drawable, 600000);
}

TEST(Model, SetsWithASmallButRealSavingAreDrawn) {
  // Their saving at YE is a small share of its terms, far above rounding:
  // RE is large, not meaningless.
  const struct {
    const char* why;
    float A, B, C, D, MPC, M;
  } cases[] = {
      {"IS case, relative saving 1.7e-5, RE about 20000", 149.99f, 100, 0.4f, 200, 0.8f, 300},
      {"IS case, RE about 11340", 149.97f, 240, 0.4f, 200, 0.8f, 300},
      {"IS case, just above the old cut", 149.958f, 100, 0.4f, 200, 0.8f, 300},
      {"LM case, M 300 above its bound 110, RE about 50000", 50, 250, 0.4f, 1e7f, 0.8f, 300},
      {"IS case A 74.9999, MPC 0.9: saving 8.3e-5, RE about 2.3e6", 74.9999f, 250, 0.4f, 200, 0.9f, 300},
  };
  for (const auto& c : cases) {
    const Model m = make(c.A, c.B, c.C, c.D, c.MPC, c.M);
    EXPECT_TRUE(model::equilibrium_drawable(m)) << c.why << ": RE " << m.RE;
  }
}

TEST(Model, ScalePutsTheEquilibriumAt370By140) {
  const Model m = make(60, 240, 0.5f, 550, 0.8f, 200);
  model::Scale s;
  model::DIAGRAM_SCALE(m, 1, 1, s);
  EXPECT_EQ(s.PX, 220);
  EXPECT_EQ(s.PY, 220);
  EXPECT_EQ(s.LL, 160);
  EXPECT_NEAR(s.PX + s.S1 * m.YE, 370, 1e-3f);
  EXPECT_NEAR(s.PY - s.S2 * m.RE, 140, 1e-3f);
}

// Lump-sum taxes and the price level against the textbook's closed forms,
// worked in double precision: Y* = (B M/P + D (A + G - MPC T)) / (D (1 - MPC)
// + B C), r* read off the LM curve D / (M/P - C Y*) and, separately, off the
// IS curve B / ((1 - MPC) Y* - A - G + MPC T). At T = 0 and P = 1 every
// function is the specified one to the last bit.
TEST(Model, TaxesAndPriceLevelAgainstTheClosedForms) {
  const struct {
    float A, B, C, D, MPC, M;
  } economies[] = {
      {60, 240, 0.5f, 550, 0.8f, 300}, {60, 235, 0.5f, 550, 0.7f, 200}, {54, 241, 0.4f, 548, 0.5f, 200},
      {69, 221, 0.4f, 600, 0.9f, 450}, {50, 250, 0.4f, 200, 0.8f, 300},
  };
  const struct {
    float G, MG, T, P;
  } policies[] = {{0, 0, 0, 1},   {20, 0, 0, 1},    {0, 50, 0, 1},   {0, 0, 20, 1},
                  {20, 0, 20, 1}, {0, 0, 0, 1.25f}, {0, 0, 0, 0.8f}, {10, 30, -15, 0.9f}};
  for (const auto& e : economies) {
    for (const auto& p : policies) {
      Model m = make(e.A, e.B, e.C, e.D, e.MPC, e.M);
      m.G = p.G, m.MG = p.MG, m.T = p.T, m.P = p.P;
      const double mpc = m.MPC, real = (double(m.M) + m.MG) / m.P;
      const double den = double(m.D) * (1 - mpc) + double(m.B) * m.C;
      const double Y = (m.B * real + m.D * (m.A + m.G - mpc * m.T)) / den;
      const double r_lm = m.D / (real - m.C * Y);
      const double r_is = m.B / ((1 - mpc) * Y - m.A - m.G + mpc * m.T);
      SCOPED_TRACE(testing::Message() << "A " << e.A << " MPC " << e.MPC << " G " << p.G << " MG " << p.MG
                                      << " T " << p.T << " P " << p.P);
      const float y = model::equilibrium_income(m, m.G, m.MG);
      EXPECT_NEAR(y, Y, 1e-5 * Y);
      // The rate is a small difference of large terms on the IS side: a
      // relative tolerance of the terms' size.
      const double r_tol =
          1e-4 * std::fabs(r_lm) * Y * (1 - mpc) / std::fabs((1 - mpc) * Y - m.A - m.G + mpc * m.T);
      EXPECT_NEAR(r_lm, r_is, 1e-9 * std::fabs(r_lm));
      EXPECT_NEAR(model::is_rate(m, y), r_lm, r_tol);
      EXPECT_NEAR(model::lm_rate(m, y), r_lm, r_tol);
      if (p.T == 0 && p.P == 1) {
        // Bit for bit the specified functions.
        EXPECT_EQ(y, model::YE(m, m.G, m.MG));
        for (const float at : {y, 0.5f * y, 1.5f * y}) {
          EXPECT_EQ(model::is_rate(m, at), model::IS2(m, at));
          EXPECT_EQ(model::lm_rate(m, at), model::LM(m, at));
        }
        const Model q = model::equivalent(m);
        EXPECT_EQ(q.G, m.G);
        EXPECT_EQ(q.M, m.M + m.MG);
      }
    }
  }
}
