/*
 * Feeds '#'-separated ad messages to Parse and checks the fields read back from the resulting
 * ADParam. Pieces are matched to fields by position, so a short message leaves the later fields
 * absent, while the getters still answer Failed, 0 or an empty string.
 */
#include "game/sdk/ADParam.h"

#include <gtest/gtest.h>

using Zt::ADParam;
using Zt::ADResult;

TEST(ADParam, SixPiecesFillEveryField) {
  auto p = ADParam::Parse("video#true#1000#s1#agentA#video");
  EXPECT_EQ(p.GetPositionName(), "video");
  EXPECT_EQ(p.TryGetResult(), ADResult::Success);
  EXPECT_EQ(p.GetEcpm(), 1000);
  EXPECT_EQ(p.GetSid(), "s1");
  EXPECT_EQ(p.GetAgentName(), "agentA");
  EXPECT_EQ(p.GetOpenType(), "video");
  EXPECT_EQ(p.ToString(),
            "{positionName: video, result: true, ecpm: 1000, sid: s1, agentName: agentA, openType: video}");
}

TEST(ADParam, MissingPiecesStayAbsentAndExtraPiecesAreDropped) {
  auto one = ADParam::Parse("video");
  EXPECT_EQ(one.GetPositionName(), "video");
  // Has tells an absent result from a failed one; TryGetResult answers Failed for both.
  EXPECT_FALSE(one.Has(ADParam::KeyResult));
  EXPECT_EQ(one.TryGetResult(), ADResult::Failed);
  EXPECT_EQ(one.GetEcpm(), 0);
  EXPECT_EQ(one.GetSid(), "");

  auto many = ADParam::Parse("a#false#1#s#ag#ot#extra#more");
  EXPECT_EQ(many.mDict.size(), 6u);
  EXPECT_EQ(many.GetOpenType(), "ot");
}

TEST(ADParam, ResultIsABooleanInAnyCase) {
  struct Case {
    const char* message;
    std::optional<ADResult> result;
  } cases[] = {
      {"p#true", ADResult::Success}, {"p#TRUE", ADResult::Success}, {"p#True", ADResult::Success},
      {"p#false", ADResult::Failed}, {"p#FALSE", ADResult::Failed}, {"p#", ADResult::Failed},
      {"p#yes", std::nullopt},       {"p#1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ADParam::Parse(c.message).TryGetResult(), c.result) << c.message;
  // Text that is no boolean gives nullopt from TryGetResult, and GetResult turns that into Failed.
  EXPECT_EQ(ADParam::Parse("p#yes").GetResult(), ADResult::Failed);
}

TEST(ADParam, EcpmThatIsNoNumberReadsAsZero) {
  EXPECT_EQ(ADParam::Parse("p#true#abc").GetEcpm(), 0);
  // 99999999999 does not fit a 32-bit int, so it reads as 0 rather than as a cut-off value.
  EXPECT_EQ(ADParam::Parse("p#true#99999999999").GetEcpm(), 0);
  EXPECT_EQ(ADParam::Parse("p#true#-3").GetEcpm(), -3);
}
