/*
 * Checks what happens to references, delegates and lazily made objects once their target is
 * destroyed or the application is reset. Being marked destroyed and being gone from memory are
 * kept apart: the first makes a Ref test false while its fields can still be read, the second
 * makes access throw.
 */
#include <gtest/gtest.h>

#include "platform/base/application.h"
#include "platform/base/delegate.h"
#include "platform/base/object.h"

namespace wf {
namespace {

// Kill marks the object destroyed without ending its C++ lifetime, which lets a test look at it
// afterwards.
struct Target : Object {
  int hits = 0;
  void Hit() { ++hits; }
  void Kill() { MarkDestroyed(); }
};

TEST(Ref, TestsFalseOnceDestroyedYetFieldsStayReadable) {
  Target t;
  Ref<Target> ref(&t);
  ASSERT_TRUE(ref);
  t.hits = 3;
  t.Kill();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref->hits, 3);
  EXPECT_TRUE(ref == nullptr);
}

TEST(Ref, ThrowsThroughEmptyOrReleased) {
  Ref<Target> empty;
  EXPECT_THROW(empty->Hit(), MissingReferenceError);
  Ref<Target> released;
  {
    Target t;
    // The Ref outlives its target here: the block ends the object's life, and the later access
    // must notice that and throw.
    released = Ref<Target>(&t);
  }
  EXPECT_THROW(released->Hit(), MissingReferenceError);
}

TEST(Delegate, EqualByReceiverAndMethodAndSilentAfterDestroy) {
  Target a, b;
  auto d1 = Delegate<void()>::Bind<&Target::Hit>(&a);
  auto d2 = Delegate<void()>::Bind<&Target::Hit>(&a);
  auto d3 = Delegate<void()>::Bind<&Target::Hit>(&b);
  auto d4 = Delegate<void()>::Bind<&Target::Kill>(&a);
  EXPECT_EQ(d1, d2);
  EXPECT_NE(d1, d3);
  EXPECT_NE(d1, d4);
  d1();
  EXPECT_EQ(a.hits, 1);
  a.Kill();
  // A call on a destroyed receiver does nothing and does not throw, so the count stays at 1.
  d1();
  EXPECT_EQ(a.hits, 1);
  EXPECT_FALSE(d1);
}

TEST(Application, ResetDestroysInReverseAndRestartsIds) {
  // A local class cannot use the function's ordinary local variables, so the destructors reach the
  // list through this static pointer.
  static std::vector<int>* order = nullptr;
  std::vector<int> seen;
  order = &seen;
  struct First {
    ~First() { order->push_back(1); }
  };
  struct Second {
    ~Second() { order->push_back(2); }
  };
  // Clears what was made before, so that the ids start afresh and the two objects below are
  // created in a known order.
  Application::Reset();
  Lazy<First>();
  Lazy<Second>();
  int firstId = NextInstanceId();
  Application::Reset();
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_EQ(NextInstanceId(), firstId);
}

}  // namespace
}  // namespace wf
