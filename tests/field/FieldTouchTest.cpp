// Gestures on the field, fed through the engine's touch dispatcher: tap, drag, overshoot and
// spring-back, the jostle of an empty tap, the ring, and touches outside the field.
#include <cmath>

#include "FieldFixture.h"
#include "pic/Cells.h"

namespace {

// The game's lift of the field: 2.5% of the screen height.
constexpr float kLift = 12;

// Records what the field reports through a binding to a virtual member.
class ClickRecorder : public engine::Ref {
public:
    // Virtual so that a subclass can show whether a call through the bound member reaches its
    // override.
    virtual void onPicBoxClick(PicBox* box) { clicked.push_back(box); }
    std::vector<PicBox*> clicked;
};

// Keeps its clicks in a list apart from the base's, so a test can tell which of the two functions
// ran.
class OverridingRecorder : public ClickRecorder {
public:
    void onPicBoxClick(PicBox* box) override { overridden.push_back(box); }
    std::vector<PicBox*> overridden;
};

// Shows a filled field that reports its clicks to a recorder, and finds a picture that a tap is
// sure to hit. The filling decides where pictures lie, so tests ask for a box instead of assuming
// a position.
class FieldTouchTest : public FieldTest {
protected:
    // A filled chapter-1 field as the game shows it, reporting clicks to the recorder.
    PicWorld* showGameField() {
        loadRealContent();
        PicWorld* world = showField();
        world->setPosition(0, kLift);
        world->setClickHandler(&recorder, &ClickRecorder::onPicBoxClick);
        return world;
    }
    // The first box centred in `area` of the screen whose centre no earlier box holds, so a tap
    // there presses it.
    static PicBox* tappableBox(PicWorld* world, engine::Rect area = {100, 100, 600, 280}) {
        // The default area covers x 100 to 700 and y 100 to 380, clear of the field's upper and
        // lower edges. The result is null when no box qualifies, which is why callers assert on it
        // before use.
        const std::vector<PicBox*> boxes = world->getBoxes();
        for (PicBox* box : boxes) {
            const engine::Vec2 at = screenPointOf(box);
            if (!area.containsPoint(at)) continue;
            PicBox* first = nullptr;
            for (PicBox* other : boxes) {
                if (other->hitTestPoint(at)) {
                    first = other;
                    break;
                }
            }
            if (first == box) return box;
        }
        return nullptr;
    }
    // Scrolling moves the layer of pictures while the field node stays put, so this is the scroll
    // position the player sees. It includes any overshoot.
    float picsX(PicWorld* world) const { return world->getPicsLayer()->getPositionX(); }

    ClickRecorder recorder;
};

}  // namespace

// A picture rests at scale 0.8 and grows to 0.9 while pressed. The click comes with the lift,
// which also restores the scale and clears the selection.
TEST_F(FieldTouchTest, ATapPressesThePictureAndReportsItWhenTheFingerLifts) {
    PicWorld* world = showGameField();
    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    press(screenPointOf(box));
    EXPECT_EQ(world->getSelectedBox(), box);
    EXPECT_FLOAT_EQ(box->getScale(), 0.9f);
    EXPECT_TRUE(recorder.clicked.empty());
    lift(screenPointOf(box));
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{box});
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    EXPECT_EQ(world->getSelectedBox(), nullptr);
}

TEST_F(FieldTouchTest, TheTenUnitRuleIsWorkedOutAgainOnEveryMove) {
    PicWorld* world = showGameField();
    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    const engine::Vec2 at = screenPointOf(box);
    press(at);
    // 11 units from the press point is over the limit of 10, so this is a drag. Coming back to 5
    // units makes it a tap again, because the present distance counts and not the farthest one
    // reached.
    moveTo(at - engine::Vec2(11, 0));
    EXPECT_TRUE(world->getIsDragging());
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f) << "a drag lets the picture go back to rest";
    EXPECT_EQ(world->getSelectedBox(), box) << "but it stays selected";
    moveTo(at - engine::Vec2(5, 0));
    EXPECT_FALSE(world->getIsDragging());
    lift(at - engine::Vec2(5, 0));
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{box});
    EXPECT_FLOAT_EQ(picsX(world), -5) << "the field followed the finger";
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -5) << "and the tap's move is counted";

    recorder.clicked.clear();
    // The picture has moved 5 units with the field, so its point on the screen is worked out
    // afresh.
    const engine::Vec2 next = screenPointOf(box);
    press(next);
    moveTo(next - engine::Vec2(11, 0));
    lift(next - engine::Vec2(11, 0));
    EXPECT_TRUE(recorder.clicked.empty()) << "11 units sideways is a drag";
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -5 - 11);
}

// Only the sideways distance decides between tap and drag. Here the finger travels hundreds of
// units up and down but ends just 3 units to the side.
TEST_F(FieldTouchTest, AVerticalSlideOfAnyLengthStaysATap) {
    PicWorld* world = showGameField();
    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    const engine::Vec2 at = screenPointOf(box);
    press(at);
    moveTo({at.x, 400});
    moveTo({at.x + 3, 70});
    EXPECT_FALSE(world->getIsDragging());
    lift({at.x + 3, 70});
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{box});
}

TEST_F(FieldTouchTest, ADragPastTheEndIsHeldAQuarterScreenOutAndSpringsBackInHalfASecond) {
    PicWorld* world = showGameField();
    const float minX = world->getMinX();
    EXPECT_FLOAT_EQ(minX, 800 - 2880);
    // Three strokes of 780 units to the left: the third stops at minX - 200.
    for (int stroke = 0; stroke < 3; ++stroke) {
        // Two strokes bring the field to -1560. The third would take it to -2340 but is held at
        // -2080 - 200 = -2280. Its lift is left out of the loop so that the overshoot can be
        // checked while the finger is still down.
        press({790, 240});
        moveTo({10, 240});
        if (stroke < 2) lift({10, 240});
    }
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -1560);
    EXPECT_FLOAT_EQ(picsX(world), minX - 200);
    EXPECT_FLOAT_EQ(world->getEffectLayer()->getPositionX(), minX - 200);
    lift({10, 240});
    EXPECT_TRUE(world->getIsBouncing());
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -1560) << "counted when the spring-back ends";
    // Half-way through the spring-back the field lies between the held position and its end; 0.55
    // s after the lift it has arrived.
    h.seconds(0.25);
    EXPECT_GT(picsX(world), minX - 200);
    EXPECT_LT(picsX(world), minX);
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(picsX(world), minX);
    EXPECT_FLOAT_EQ(world->getEffectLayer()->getPositionX(), minX);
    EXPECT_FALSE(world->getIsBouncing());
    // The counted scroll ends at the limit itself, -2080, so the overshoot leaves no trace in it.
    EXPECT_FLOAT_EQ(world->getScrollOffset(), minX);
}

TEST_F(FieldTouchTest, ATouchDuringTheSpringBackStopsItAndLaterMovesAreCountedOnce) {
    PicWorld* world = showGameField();
    press({300, 240});
    moveTo({500, 240});  // 200 past the right limit
    lift({500, 240});
    h.seconds(0.25);
    // The exact value depends on the curve of the spring-back, so the test reads it and measures
    // everything later against it.
    const float stopped = picsX(world);
    EXPECT_GT(stopped, 0);
    press({400, 240});
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(picsX(world), stopped) << "the spring-back stays cut short";
    moveTo({100, 240});
    lift({100, 240});
    EXPECT_FLOAT_EQ(picsX(world), stopped - 300);
    // Nothing had been counted before this stroke, as the spring-back was cut off. The count has
    // to take in the leftover overshoot as well as the 300 units, or it would drift from the
    // field's real position.
    EXPECT_FLOAT_EQ(world->getScrollOffset(), stopped - 300);
    press({500, 240});
    moveTo({300, 240});
    lift({300, 240});
    // A second, ordinary stroke shows that the leftover is not added twice.
    EXPECT_FLOAT_EQ(world->getScrollOffset(), picsX(world));
    EXPECT_FLOAT_EQ(world->getScrollOffset(), stopped - 500);

    // A tap that cuts a spring-back short lets it go on when the finger lifts.
    const float before = picsX(world);
    press({100, 240});
    moveTo({300, 240});
    // The field starts from stopped - 500, somewhere between -500 and -300. The strokes add 600,
    // which takes it past the right limit at 0, so the lift starts a spring-back.
    moveTo({700, 240});
    lift({700, 240});
    h.seconds(0.2);
    press({400, 240});
    lift({400, 240});
    // The tap did not finish the way home by itself: the field is still out and needs the time
    // below to get back to 0.
    EXPECT_GT(picsX(world), 0);
    h.seconds(0.55);
    EXPECT_FLOAT_EQ(picsX(world), 0);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), 0) << "from " << before;
}

// Cancelling has to do all the tidying of a lift: start the spring-back, count the scroll, restore
// the scale and drop the selection. Only the report of a click is left out.
TEST_F(FieldTouchTest, ACancelledTouchEndsLikeALiftWithoutTheClick) {
    PicWorld* world = showGameField();
    press({300, 240});
    moveTo({500, 240});  // 200 past the right limit
    cancel({500, 240});
    EXPECT_TRUE(world->getIsBouncing()) << "the field does not stay past its end";
    h.seconds(0.55);
    EXPECT_FLOAT_EQ(picsX(world), 0);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), 0);

    press({500, 240});
    moveTo({200, 240});
    cancel({200, 240});
    EXPECT_FLOAT_EQ(picsX(world), -300);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -300) << "the move is counted";

    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    press(screenPointOf(box));
    cancel(screenPointOf(box));
    EXPECT_TRUE(recorder.clicked.empty());
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    EXPECT_EQ(world->getSelectedBox(), nullptr);
}

TEST_F(FieldTouchTest, ASecondFingerOnTheFieldTakesItOverFromTheFirst) {
    PicWorld* world = showGameField();
    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    const engine::Vec2 at = screenPointOf(box);
    // The first finger rests on the field, then taps with the second.
    press({at.x, 400}, 1);
    press(at, 2);
    lift(at, 2);
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{box});
    lift({at.x, 400}, 1);
    EXPECT_EQ(recorder.clicked.size(), 1u) << "the first finger's gesture was over";

    // The first finger drags, the second takes over before it lifts: both moves are counted.
    recorder.clicked.clear();
    press({600, 240}, 1);
    moveTo({500, 240}, 1);
    press({300, 240}, 2);
    moveTo({250, 240}, 2);
    // Moves the first finger 400 units further, which must have no effect. The field stands at
    // -100 from the first finger plus -50 from the second.
    moveTo({100, 240}, 1);
    EXPECT_FLOAT_EQ(picsX(world), -150) << "the first finger is no longer heard";
    lift({250, 240}, 2);
    lift({100, 240}, 1);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -150);

    // A finger that goes down off the field (on the HUD) takes nothing over.
    PicBox* later = tappableBox(world);
    ASSERT_NE(later, nullptr);
    press(screenPointOf(later), 1);
    // Height 20 is below the field. The press of the first finger therefore stays in force, and
    // its lift still counts as a click.
    press({400, 20}, 2);
    lift({400, 20}, 2);
    lift(screenPointOf(later), 1);
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{later});
}

TEST_F(FieldTouchTest, AnEmptyTapJostlesEveryPictureCloserThanAThousandUnits) {
    // The small fixture and an unfilled field leave just the two pictures placed here, so the tap
    // is certain to miss them both.
    loadFixture("mixed.xml");
    PicWorld* world = showField({2880, 456, 50}, false);
    PicInfo* bell = PicData::getInstance()->getBucket("40_40")->front();
    Cells cells;
    cells.init(static_cast<uint32_t>(world->getCols() * world->getRows()));
    // Bells centred at x 420 (400 from the tap at x 20) and 1420 (1400 away), on row 4.
    const int row = 4 * world->getCols();
    // Cells are 25 units wide: column 16 starts at x 400, which centres a bell of 40 units at 420,
    // and column 56 starts at 1400, which gives 1420.
    ASSERT_TRUE(world->tryPutBox(cells, row + 16, bell, 40, 40, nullptr, false, 0));
    ASSERT_TRUE(world->tryPutBox(cells, row + 56, bell, 40, 40, nullptr, false, 0));
    PicBox* near = world->getBoxes()[0];
    PicBox* far = world->getBoxes()[1];
    const engine::Vec2 home = near->getPosition();
    // The point is worked out in the layer of pictures and then turned into screen coordinates,
    // where touches are given.
    const engine::Vec2 tap = world->getPicsLayer()->convertToWorldSpace({home.x - 400, home.y});
    press(tap);
    lift(tap);
    EXPECT_TRUE(recorder.clicked.empty());
    // 400 units on an 800-unit window: each of the four moves takes one second.
    struct Step {
        double seconds;
        float offset;
    };
    // The moves go to 8 units right, home, 4 units right and home again. The first is also looked
    // at half-way, at 4 units, so the steps add up to the four seconds of the whole jostle.
    for (const Step& step :
         {Step{0.5, 4}, Step{0.5, 8}, Step{1.0, 0}, Step{1.0, 4}, Step{1.0, 0}}) {
        h.seconds(step.seconds);
        EXPECT_NEAR(near->getPositionX(), home.x + step.offset, 0.2) << step.seconds;
        EXPECT_FLOAT_EQ(near->getPositionY(), home.y);
    }
    EXPECT_EQ(near->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(far->getNumberOfRunningActions(), 0u) << "1400 units away it never moved";
}

// Each tap comes 0.3 s after the last, while the picture is still swinging. If a new jostle took
// the displaced position as home, the picture would creep away; the final comparison is exact to
// catch that.
TEST_F(FieldTouchTest, RepeatedEmptyTapsNeverShiftAPictureFromItsPlace) {
    loadFixture("mixed.xml");
    PicWorld* world = showField({2880, 456, 50}, false);
    PicInfo* bell = PicData::getInstance()->getBucket("40_40")->front();
    Cells cells;
    cells.init(static_cast<uint32_t>(world->getCols() * world->getRows()));
    ASSERT_TRUE(
        world->tryPutBox(cells, 4 * world->getCols() + 16, bell, 40, 40, nullptr, false, 0));
    PicBox* box = world->getBoxes()[0];
    const engine::Vec2 home = box->getPosition();
    for (int i = 0; i < 6; ++i) {
        press({200, 240});
        lift({200, 240});
        h.seconds(0.3);
    }
    // Waits for the last jostle to play out before comparing.
    h.seconds(3);
    EXPECT_EQ(box->getPosition(), home);
}

TEST_F(FieldTouchTest, EveryTouchShowsTheRingAtTheFingerInTheScrolledLayer) {
    PicWorld* world = showGameField();
    // Scrolls by -200 first, so that screen and layer coordinates differ when the ring is placed.
    press({500, 240});
    moveTo({300, 240});
    lift({300, 240});
    press({100, 200});
    engine::Sprite* ring = world->getFindCircle();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getParent(), world->getEffectLayer());
    // Undoes what lies between screen and layer: the scroll of -200 makes x 100 into 300, and the
    // field's lift of 12 and the layer's own 50 make y 200 into 138.
    EXPECT_EQ(ring->getPosition(), engine::Vec2(100 + 200, 200 - kLift - 50));
    EXPECT_TRUE(ring->isVisible());
    lift({100, 200});
    // The ring goes on after the finger has lifted: it is still growing at 0.8 s and hidden by
    // 1.65 s.
    h.seconds(0.8);
    EXPECT_NEAR(ring->getScale(), 1.4f, 0.05f);
    h.seconds(0.85);
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(FieldTouchTest, TouchesOutsideTheFieldAreIgnoredAtEveryStage) {
    PicWorld* world = showGameField();
    press({400, 30});  // on the bottom bar
    // The ring does not exist until the field has accepted a touch, so null shows that this press
    // was turned down.
    EXPECT_EQ(world->getFindCircle(), nullptr);
    // A finger that went down outside stays ignored even when it moves onto the field.
    moveTo({300, 240});
    moveTo({100, 240});
    lift({100, 240});
    EXPECT_FLOAT_EQ(picsX(world), 0);
    EXPECT_TRUE(recorder.clicked.empty());

    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    press(screenPointOf(box));
    // The field reaches up to 12 + 456 = 468, so 470 is just above it. The lift gives no click but
    // must still bring the picture back to rest.
    lift({screenPointOf(box).x, 470});
    EXPECT_TRUE(recorder.clicked.empty()) << "lifted above the field";
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
}

// The slow-down's speed of 0.2 turns 200 units of the finger into 40. At normal speed the same
// stroke adds the full 200, which gives -240.
TEST_F(FieldTouchTest, TheSlowedFieldScrollsAFifthOfTheFingersWay) {
    PicWorld* world = showGameField();
    world->moveSlow();
    press({600, 240});
    moveTo({400, 240});
    lift({400, 240});
    EXPECT_FLOAT_EQ(picsX(world), -40);
    world->moveNormal();
    press({600, 240});
    moveTo({400, 240});
    lift({400, 240});
    EXPECT_FLOAT_EQ(picsX(world), -240);
}

TEST_F(FieldTouchTest, AClickHandlerBoundToAVirtualMemberReachesTheOverride) {
    PicWorld* world = showGameField();
    OverridingRecorder overriding;
    // The member is named through the base class while the object is of the derived one, so the
    // call must be resolved when it is made.
    world->setClickHandler<ClickRecorder>(&overriding, &ClickRecorder::onPicBoxClick);
    PicBox* box = tappableBox(world);
    ASSERT_NE(box, nullptr);
    h.tap(screenPointOf(box));
    EXPECT_EQ(overriding.overridden, std::vector<PicBox*>{box});
    EXPECT_TRUE(overriding.clicked.empty());

    // Takes the handler away again; a tap must then run its course without anything to call.
    world->setClickHandler(nullptr);
    press(screenPointOf(box));
    lift(screenPointOf(box));
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f) << "without a handler the scale is still restored";
}

TEST_F(FieldTouchTest, AFieldTurnedAQuarterForAVersusHalfTakesTapsAndDragsAlongItsOwnAxis) {
    loadRealContent();
    UserData::getInstance()->setBigLevel(1);
    StageConfig::getInstance()->gameMode = ModeVersus;
    // Keeps the proportions of the full-size field: 3.6 windows wide, as 800 x 3.6 = 2880 and 480
    // x 3.6 = 1728, and 95% of the height, as 480 x 0.95 = 456 and 330 x 0.95 = 313.5, cut to 313.
    PicWorld* world = PicWorld::create(1728, 313, 50);  // a half 480 x 330, as the game sizes it
    world->setDragRange(480);
    world->place();
    world->setClickHandler(&recorder, &ClickRecorder::onPicBoxClick);
    engine::Node* half = engine::Node::create();
    // The quarter turn points the field's x axis down the screen and its y axis to the right.
    // Moving the node to the top left corner, at y 480, brings the turned field back into view.
    half->setRotation(90);
    half->setPosition(0, 480);
    half->addChild(world);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(half);
    h.run(scene);

    // The area is given in screen units and fits the turned field, which is narrow across the
    // screen and long from top to bottom.
    PicBox* box = tappableBox(world, {120, 100, 130, 280});
    ASSERT_NE(box, nullptr);
    h.tap(screenPointOf(box));
    EXPECT_EQ(recorder.clicked, std::vector<PicBox*>{box});

    // The field's x runs down the screen: moving the finger up by 100 scrolls it by -100.
    press({200, 200});
    moveTo({200, 300});
    lift({200, 300});
    EXPECT_FLOAT_EQ(world->getPicsLayer()->getPositionX(), -100);
    EXPECT_FLOAT_EQ(world->getScrollOffset(), -100);
}
