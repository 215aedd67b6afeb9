#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>

#include "app/controls/controls.h"
#include "app/device_sample.h"
#include "app/frame_pacer.h"
#include "app/game_state.h"
#include "app/input_state.h"
#include "app/menu_button.h"
#include "app/save_slot.h"
#include "app/settings.h"
#include "app/ui_font.h"
#include "audio/music_track.h"
#include "audio/sound_bank.h"
#include "audio/sound_id.h"
#include "audio/sound_log.h"
#include "content/chapter_table.h"
#include "content/world_table.h"
#include "gameplay/boss_fight.h"
#include "gameplay/guard_waves.h"
#include "gameplay/level_effects.h"
#include "gameplay/player.h"
#include "gameplay/special_stage.h"
#include "level/level.h"
#include "level/stage.h"
#include "multiplayer/bot_random.h"
#include "multiplayer/lobby.h"
#include "multiplayer/match_records.h"
#include "platform/clipboard.h"
#include "render/frame_fence.h"
#include "render/mesh.h"
#include "render/model_painter.h"
#include "render/renderer3d.h"
#include "selftest/scripted_input.h"
#include "ui/draw_log.h"

// Process exit codes.
enum ExitCode : int {
    ExitOk = 0,
    ExitStartupFailed = 1,
    ExitTestOutputFailed = 1,  // a log line or a screenshot of a test run could not be written
    ExitUnknownScenario = 2,
    ExitTestTimeout = 3,
    ExitUnsafeNetwork = 4,  // "mp" would send traffic off this machine
};

// The one game object: it owns every piece of state of the running game. Its
// methods live in the folders of the subsystems that own them.
class ZiroDarezaduza {
public:
    explicit ZiroDarezaduza(const std::string& scenarioName);
    ~ZiroDarezaduza();
    ZiroDarezaduza(const ZiroDarezaduza&) = delete;
    ZiroDarezaduza& operator=(const ZiroDarezaduza&) = delete;

    // Life and frame loop.
    bool initGame();
    void createWindow();
    void frameStep();
    void finishTestFrame();
    void updateFrame(float dt);
    void updateDialogue(float dt);
    const std::vector<DialogueLine>& currentDialogue() const;
    float frameTime();
    void paceTestFrame();

    // Key bindings.
    void setupControls();

    // Input.
    void pollInput();
    void handleEvent(const sf::Event& event);
    DeviceSample sampleDevices() const;
    void applyHeldDevices(const DeviceSample& devices);
    void pollSecondPad(int padIndex, const DeviceSample& devices, InputState& target, sf::Vector2f& stick);
    void touchBegan(unsigned finger, sf::Vector2f point);
    sf::Vector2f toUiSpace(sf::Vector2i pixel) const;

    // Debug mode.
    void typeCodeChar(std::uint32_t codePoint);
    void checkDebugCode();
    void applyCheat(int n);
    void updateDebugPanelClicks();

    // Screens and menus.
    void goToScreen(GameState state);
    void updateMenus();
    bool goBack();
    void activateMenuButton(int id);
    void layoutMenuButtons();
    void stackMenuColumn(const std::vector<MenuEntry>& entries, float top, float width, float height, float gap);
    int navigateMenu();
    void buildRegionPreview();
    void startControlsScreen();

    // Chapter flow and progress.
    void startChapter(int chapter, bool outro);
    void startLevel(int chapter, int startPoint);
    void resetLevelPlay();
    void finishDialogue();
    const SaveSlot* activeSlot() const;
    bool isHeroUnlocked(int hero) const;
    int beatenGuardians() const;
    int unbeatenGuardianCount() const;
    std::int64_t activeRelicMask() const;
    int relicCount() const;
    int verseShardCount() const;

    // Gameplay: the step, the current player, the hero, the camera, hits and bursts.
    void updatePlaying(float dt);
    void makePlayerCurrent(int index);
    void storeCurrentPlayer();
    int localPlayerCount() const;
    int nearestPlayer(const Vec3& point) const;
    void updateHero(float dt);
    void movePlayer(float dt);
    void respawnPlayer();
    void updateMultiversalForm(float dt);
    void updateSpinAttack();
    void landGroundPound();
    bool debugFlight() const;
    void updateCamera(float dt);
    void spawnBurst(const Vec3& point, PackedColor color, int count, float speed, float size, bool gravity);
    void updateParticles(float dt);
    void hurtPlayer(const Vec3& source);
    void hitEnemy(EnemySpawn& enemy);
    bool powerHitsBoss();
    bool hitBossFromAfar();
    void hitAround(const Vec3& point, float enemyReach, float bossReach);
    int puzzleUnderPlayer() const;

    // Mastery: experience per hero, levels and perks.
    void loadMastery();
    void applyMastery(Player& player, int hero);
    void addMasteryXp(int amount);

    // Enemies, their shots and the level's hazards (on Time Slow's scaled time e).
    void updateEnemies(float e);
    void updateEnemyBehaviour(EnemySpawn& enemy, float e);
    void enemyStepToward(EnemySpawn& enemy, const Vec3& point, float speed, float e);
    void touchEnemy(std::size_t index);
    void updateEnemyShots(float e);
    void updateHazards(float t);

    // Rails, launches and the shield bump; relics, pads and the level's triggers.
    bool updateRail(PlayerState& state, float dt);
    void launchPlayer(PlayerState& state, const Vec3& target, float speed);
    void shieldBump(EnemySpawn& enemy);
    void collectRelic(int bit, const Vec3& point);
    void touchPadsAndRelics();
    void updateTriggers(float dt);
    bool takeArenaWarp();
    void updateExitPortal(float dt);

    // Level features: puzzle rooms, regions and the Silence Chase, ambushes, the trial and combos.
    void updatePuzzles(float dt);
    void solvePuzzle(Puzzle& puzzle);
    void spawnBrawlWave(Puzzle& puzzle, int index);
    void updateRegionsAndChase(float dt, float scaledDt);
    void updateSilenceChase(SilenceChase& chase, float scaledDt);
    void swallowPlatform(SilenceChase& chase, int index);
    void updateAmbushes(float dt);
    void spawnAmbushWave(int index);
    void beatAmbush(int index, const Vec3& centre);
    int livingEnemiesTagged(int tag) const;
    void updateTrial(float dt);
    void endCombo();

    // The special stage: its start, a frame of the run, its items and gates, the shard and the way back.
    void startSpecialStage();
    void updateSpecialStage(float dt);
    void touchSpecialItems();
    void meetSpecialGate();
    void grantVerseShard(int world);
    void closeSpecialStage();

    // Boss arenas: entering one, the fight, its rewards, meeting the boss and the guard waves.
    void updateBossArena(float dt, bool first);
    void enterBossArena();
    void rewardBossBeaten();
    void meetBoss();
    bool hitBoss();
    void updateGuardWaves(float dt);

    // The hero's ability and Viz's golden powers.
    void updateHeroAbility(float dt, const Vec3& aim);
    bool abilityAirJump();
    void landBounceSlam();
    void updateWhirlpoolPull(float dt);
    void updateGoldenPowers(PlayerState& state, float dt);
    void updateGoldenBreath(PlayerState& state, float dt);
    void updateGoldenFlight(PlayerState& state);
    void updateDomainExpansion(PlayerState& state, float dt);

    // Matches.
    void updateMatchCountdown(float dt);
    void updateBots(float dt);
    void updateMatchPlayer(float dt);
    void checkMatchAttacks();
    void takeMatchHit(const mp::LobbyEvent& hit);
    Vec3 pickRespawnPoint() const;
    void sendOwnState();
    void spawnBots();
    void hitBot(const mp::LobbyEvent& hit);

    // Battle bots: each frame's update, attacks and brain, and the bot as the current player.
    void updateBot(BattleBot& bot, float dt);
    void sendBotState(const BattleBot& bot, std::uint16_t flags, bool sendState);
    void botAttacks(BattleBot& bot);
    void thinkBot(BattleBot& bot, float dt);
    float drawBotRandom(BotDraw purpose);
    void makeBotCurrent(Player& bot);
    // A bot is the current player: local-player state, sounds and the HUD's timers stay untouched.
    bool botIsCurrent() const;

    // Drawing: the frame, its sky and 3D passes, the 2D kit and the screens.
    void drawFrame();
    void drawSky(const WorldInfo& row, int world);
    void drawWorldView(int left, int top, int width, int height, int playerIndex);
    void frameWorldCamera();
    void drawWorldObjects();
    void drawLocalPlayer(int playerIndex);
    void drawParticles();
    void drawGroundAndLiquids();
    void drawPuzzle(const Puzzle& puzzle);
    void drawLevelObjects();
    void drawMatchWorld(int left, int top, int width, int height);
    void drawGoldenPowers();
    void drawMenuBackdrop(unsigned width, unsigned height, int world);
    void drawSpeaker(const DialogueLine& line, const Vec3& point);
    void drawCutscene3D(unsigned width, unsigned height);
    void drawCutsceneBackdrop(unsigned width, unsigned height);
    void drawCutsceneEye(const Vec3& centre, float scale, float glow, float opening, float fade);
    const Mesh& cutsceneMeshes();
    void drawSpecialStage(unsigned width, unsigned height);
    HeroPose makePlayerPose() const;
    void drawScreen();
    void drawHud();
    void drawPlayerPanel(int playerIndex);
    void drawGoldenPowersHud(int playerIndex);
    void drawFeatureHud();
    void drawCompass();
    void drawBossAndPuzzleBanners();
    void drawDebugOverlay();
    void drawMatchHud();
    void drawSpecialStageHud();
    void drawRect(sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
                  float outlineThickness);
    sf::FloatRect drawText(const std::string& text, sf::Vector2f position, unsigned size, sf::Color fill,
                           int align, float outlineThickness, sf::Color outline);
    std::vector<std::string> wrapText(const std::string& text, unsigned size, float maxWidth);
    void drawPanel(sf::Vector2f position, sf::Vector2f size, sf::Color fill);
    void drawButtons();
    void drawHeart(sf::Vector2f position, float size, sf::Color color);
    void drawScreenTitle(const std::string& title, const std::string& subtitle);
    void drawTitle();
    void drawSaves();
    void drawSettings();
    void drawChapterList();
    void drawRegionSelect();
    void drawHeroSelect();
    void drawMasteryScreen();
    void drawDialogue();
    void drawCredits();
    void drawTrueEnding();
    void drawPause();
    void drawChapterClear();
    void drawCutsceneOverlay();
    void fillScreen(sf::Color color, float strength);
    void drawMultiplayerHome();
    void drawLobbyScreen();
    void drawMatchResults();
    void updateCutscene(float dt);

    // Audio.
    void startAudio();
    void buildEffectBank();
    void playSound(SoundId id, float pitch);
    void registerSongs();
    void addMusicTrack(const std::string& name, std::function<Song()> generator);
    MusicTrack* findMusicTrack(const std::string& name);
    void playMusic(const std::string& name);
    void applyMusicVolume();

    // Multiplayer.
    void updateMultiplayer(float dt);
    void updateDiscoveryListener();
    void dispatchLobbyEvents();
    void onMatchStart(const mp::LobbyEvent& start);
    void prepareMatchLevel(int slot);
    void onMatchOver();
    void pushMatchNote(const std::string& text);
    void buildMultiplayerMenu();
    void changeMultiplayerPicker(int id, int direction);
    void activateMultiplayerItem(int id);
    void addBotFromMenu();
    void loadPlayerName();
    void commitPlayerName();
    void typeLobbyChar(std::uint32_t codePoint);
    void pasteLobbyText();
    void joinByCode();
    void endMatchForEveryone();
    void reportOwnKnockOut();
    // A match of any mode but Together runs: the in-game HUD then leaves the chapter's
    // title card, world tip and relic count to the match HUD.
    bool inCompetitiveMatch() const;

    // Self-test harness.
    void feedTestInput(float dt);
    void testControls();
    void runTestStep(float dt);
    void startStep(std::uint32_t step);
    void setStep(std::uint32_t step);
    void checkTestTimeout();
    void handBackToFirstPlayer();
    // Opens outDir's log.txt afresh; false when it cannot be opened.
    bool openTestLog();
    void logLine(const std::string& text);
    bool saveScreenshot(const std::string& name);
    void testDump();
    void testMasteryScreen();
    void testClimbView();
    void testBot();
    void testFlow();
    void endFlowWhenDone();
    void testShots();
    void testCutscene();
    void testDebug();
    void testSpice();
    void testActSave();
    void testSpecial();
    void testSilence();
    void testGuardians();
    void testFinalGuard();
    void testViz();
    void testMoves();
    void testDuo();
    void enterStateDirectly(GameState state);

    // Self-test: the steps of the "flow", "shots", "debug" and "spice" scenarios.
    bool flowStepActs();
    void placeShotsMiddle();
    void placeShotsZone();
    void placeShotsBoss();
    void endShotsChapter();
    void typeCodeText(const std::string& text);
    void runCodeBoxChecks();
    void runCheatChecks();
    void runFlightAndGuardianChecks();
    void runDebugClosingChecks();
    void steerAroundGuardian();

    // Self-test: the steps of the chapter feature and hero scenarios.
    void placeHeroAt(const Vec3& point);
    void faceFromHero(const Vec3& point);
    void beatTheBoss(float timer);
    void reportActSaveProgress();
    void startActSaveAtRegion();
    void checkFormAndHit();
    void startSpecialWorld();
    void checkSpecialStage();
    void traceSilenceChase();
    void startGuardianChapter();
    void placeAtGuardianArena();
    void meetGuardian();
    void reportGuardianBeaten();
    void startFinalGuard();
    void watchGuardWaves();
    void dropOntoGuard();
    void reportFinalBoss();
    void addBreathTargets();
    void placeBeforeGuardian();
    void checkRainAndRest();
    void placeDuoAtPuzzle();
    void placeDuoAtArena();

    // Self-test: scripted input and the steering hooks of the scenarios.
    void serveScriptedInput(float dt);
    void setMoveFromWorldDir(const Vec3& dir);
    void placeHeroFacing(const Vec3& point, const Vec3& lookAt);
    void steerSpecialStage();
    void walkSilenceChase();
    void followFirstPlayer();
    void matchAutopilot();
    void fightBattleRound(const Vec3* rivalPos);
    void useBattlePowers(float rivalDistance);

    // Self-test: the chapter autopilot.
    void chapterAutopilot();
    void logAutopilotFall();
    void reaimAfterRespawn();
    void traceAutopilotFrame();
    bool fightAmbush();
    void advanceAlongRoute();
    void roamOutsideFights();
    void fightArenaBoss();
    void fightGuardWaves();
    void steerToPlatform(int platform);
    bool walkToPoint(const Vec3& point, float tolerance);
    bool strikeAt(const Vec3& point, float tolerance);
    bool followPuzzleRoute();
    bool solvePuzzleStep();
    void approachCrate(const Puzzle& puzzle, const Platform& room, const Vec3& push);
    int routeTargetPlatform() const;

    // Self-test: the "botbattle" scenario.
    void testBotBattle();
    void enterBotBattleStep(int step);
    void openBotPractice();
    void watchBotBattle();
    void logBotBattleResults();

    // Self-test: the "mp" scenario, host or joiner, and its match records.
    std::string testRole() const;
    void testMultiplayer();
    void enterMultiplayerTestState(int state);
    void refuseMultiplayerTest();
    void setUpMultiplayerTest();
    void openMultiplayerTestLobby();
    void awaitMultiplayerTestPlayers();
    void joinMultiplayerTestLobby();
    void watchMultiplayerTestLobby();
    void startNextTestMatch();
    void watchTestMatch();
    void recordTestMatch();
    void traceTestRace();
    void logTestMatchResults();

    // Self-test: the "bot" chapter run.
    void queueBotChapters();
    void startBotChapter();
    void checkBotChapter();
    void reportBotCleared();
    void reportBotStuck();

    // Run control and self-test output.
    sf::Clock frameClock;
    sf::Clock pacingClock;
    FramePacer testFramePacer{1.0 / 60.0};
    std::string testName;
    bool testMode = false;
    std::string outDir;
    std::ofstream testLog;
    bool testOutputFailed = false;
    bool running = true;
    int exitCode = ExitOk;

    // Drawing targets.
    std::optional<sf::RenderWindow> mainWindow;
    std::optional<sf::RenderTexture> testTexture;
    FrameFence testFrameFence;  // declared after testTexture, so it goes first
    std::optional<sf::RenderWindow> showWindow;
    sf::RenderTarget* renderTarget = nullptr;
    sf::View uiView{sf::FloatRect(0.0f, 0.0f, 960.0f, 540.0f)};
    UiFont uiFont;
    DrawLog* drawLog = nullptr;  // when set, every kit call is recorded as well

    // Key bindings, 3D and audio.
    controls::Controls controls;
    Renderer3D renderer;
    MeshSet meshSet;
    ModelPainter painter{renderer, meshSet};
    std::unique_ptr<SoundEffectBank> effectBank;
    std::map<std::string, MusicTrack> musicTracks;
    std::string currentMusic;
    SoundLog* soundLog = nullptr;  // when set, every playSound call is recorded as well

    // Settings, saves and randomness.
    Settings settings;
    std::array<SaveSlot, kSaveSlotCount> saveSlots;
    int currentSlot = -1;
    std::mt19937 gameRng;

    // Screen state and menus.
    InputState input;
    float animClock = 0.0f;
    GameState gameState = GameState::Title;
    int settingsReturnState = 0;
    float stateTime = 0.0f;
    int menuSelection = 0;
    std::vector<MenuButton> menuButtons;
    int menuColumns = 1;
    bool eraseMode = false;
    int eraseCandidate = -1;
    std::vector<std::string> joinedHeroes;

    // Chapter choice, level and players.
    int currentChapter = 0;
    int currentHero = 0;
    Level level;
    std::uint32_t levelStartCount = 0;  // counts startLevel calls: a restart mid-frame ends that frame
    std::array<Player, 2> players;
    Player* currentPlayer = &players[0];
    int currentPlayerIndex = 0;
    bool twoPlayerMode = false;
    int player2Hero = 9;
    int pickingPlayer = 0;
    InputState player2Input;

    // Mouse-look, code box and debug mode.
    bool mouseLook = false;
    bool codeBoxOpen = false;
    std::string codeText;
    float codeMessageTimer = 0.0f;
    std::string codeMessage;
    bool debugPanelOpen = false;
    bool cheatInvincible = false;
    bool cheatFly = false;
    bool cheatInfo = false;
    float gameSpeed = 1.0f;
    std::string debugToast;
    float debugToastTimer = 0.0f;

    // Input devices.
    std::array<std::array<bool, kPadMenuAxes>, sf::Joystick::Count> padMoveLatch{};
    std::array<bool, kLocalPads> padConnected{};
    BackspaceEcho backspaceEcho = BackspaceEcho::None;
    bool windowRebuildPending = false;

    // Frame rate and camera input.
    sf::Clock fpsClock;
    float fps = 60.0f;
    int lastWallPlatform = -1;
    sf::Vector2i mouseLookAnchor;
    float cameraHoldTimer = 0.0f;

    // Level play state.
    std::vector<EnemyShot> enemyShots;
    std::vector<Particle> particles;
    std::vector<StormStrike> stormStrikes;
    std::optional<BossFight> bossFight;
    bool arenaFightOn = false;
    bool portalOpen = false;
    bool lostPageTaken = false;
    float exitArming = 0.0f;
    float chapterClock = 0.0f;
    float slowTimer = 0.0f;
    float stormTimer = 3.0f;
    float flashTimer = 0.0f;
    float bossIntroTimer = 0.0f;
    int sparks = 0;
    int sparksInLevel = 0;
    int falls = 0;
    int enemiesDefeated = 0;
    Vec3 respawnPoint;
    bool noDamage = false;
    int currentRegion = 0;
    int currentArena = -1;
    int bossesBeaten = 0;
    bool atCrossroads = true;
    float gateCooldown = 0.0f;
    float beatenBannerTimer = 0.0f;
    int beatenArena = 0;
    int startRegion = 0;
    int sparksBanked = 0;
    int chosenRegion = 0;
    float savedToastTimer = 0.0f;

    // Menu scenes, banners and camera.
    Level regionPreviewLevel;
    int regionPreviewChapter = -1;
    float regionBannerTimer = 0.0f;
    float solvedBannerTimer = 0.0f;
    PlayerCamera currentCamera;
    Vec3 cameraEye;

    // Dialogue, backdrop, touch and cutscene.
    int dialogueChapter = 0;
    int dialogueLine = 0;
    bool dialogueOutro = false;
    float dialogueTyped = 0.0f;
    Level backdropLevel;
    int backdropWorld = -1;
    std::map<int, sf::Vector2f> touchFingers;
    int stickFinger = -1;
    int cameraFinger = -1;
    sf::Vector2f stickOrigin;
    sf::Vector2f stickPoint;
    sf::Vector2f cameraFingerPoint;
    std::uint32_t unsavedShards = 0;
    float cutsceneClock = 0.0f;
    bool cutsceneDone = false;
    int cutsceneCue = 0;
    Mesh gatewayMesh;
    bool gatewayMeshBuilt = false;

    // Mastery, relics and level messages.
    std::vector<int> masteryXp;
    bool masteryLoaded = false;
    float masteryToastTimer = 0.0f;
    std::string masteryToastText;
    std::string masteryToastDetail;
    GuardWaves guardWaves;
    float bridgeMessageTimer = 0.0f;
    std::string bridgeMessageText;
    std::array<std::int64_t, 4> relicMasks = {0, 0, 0, 0};
    std::vector<EnemySpawn> spawnedEnemies;
    int comboCount = 0;
    int bestCombo = 0;
    float comboTimer = 0.0f;
    float comboBannerTimer = 0.0f;
    float relicBannerTimer = 0.0f;
    float hintTimer = 0.0f;
    std::string comboBannerText;
    std::string relicBannerText;
    std::string hintText;
    bool shieldHintShown = false;

    // Special stage, multiplayer and self-test.
    SpecialStage specialStage;
    mp::Lobby lobby;
    std::string playerName;
    int playerHero = 0;
    std::string codeEntry;
    int textEntryMode = 0;
    Clipboard* clipboard = &systemClipboard();  // tests hand in their own

    bool inMatch = false;
    MatchMode matchMode = MatchMode::Battle;
    int matchNumber = -1;
    Stage stage;
    float matchCountdown = 0.0f;
    float matchClock = 0.0f;
    float stateSendTimer = 0.0f;
    int matchLives = 3;
    bool outOfMatch = false;
    bool reachedGoal = false;
    bool knockOutCounted = false;
    int lastAttacker = -1;
    float lastHitTime = -99.0f;
    std::map<int, float> hitCooldowns;
    std::vector<int> rainHits;
    std::vector<float> heartTimers;
    std::vector<float> shieldTimers;
    std::vector<bool> shieldTaken;
    std::vector<MatchNote> matchNotes;
    std::vector<NameTag> nameTags;
    int hitsMade = 0;
    int hitsTaken = 0;
    std::vector<BattleBot> bots;
    int botHeroChoice = -1;
    float pilotCooldown = 0.0f;
    int botLevelChoice = 1;
    std::uint32_t botRng = 4242;
    BotDrawLog* botDrawLog = nullptr;  // when set, every bot draw is recorded as well

    int masteryPageHero = 0;

    std::uint32_t testStep = 0;
    float stepClock = 0.0f;
    bool harnessFrameDone = false;

    // Scripted input, the chapter autopilot and the scenarios' own state.
    ScriptedInput scriptedInput;
    int catchUpCount = 0;
    int routeTarget = 1;
    float lastProgressTime = 0.0f;
    bool fellLogged = false;
    int routePuzzle = -1;
    int routeIndex = 0;
    int routePos = 0;
    std::deque<std::string> traceRing;
    std::deque<int> botQueue;
    int botChapter = 0;
    int shotZone = 0;
    int shotPuzzle = 0;
    int flowStep = 0;
    float flowClock = 0.0f;
    bool flowDone = false;
    int spiceStep = 0;
    float spiceClock = 0.0f;
    sf::Vector2f spiceMove;
    std::vector<AmbushSpot> parkedAmbushes;
    bool formHitDone = false;
    int specialWorld = 0;
    bool wonShotTaken = false;
    int guardChapter = 0;
    int guardArena = 0;
    int lastWaveLogged = 0;
    int guardsShotTaken = 0;
    std::int64_t lastGuardDrop = -1;  // the 0.4 s slot of the watch's last drop
    int hpBeforeRain = 0;
    // The match scenarios, "botbattle" and "mp".
    int botBattleStep = 0;
    int matchShotIndex = 0;  // botbattle: fight shots taken; mp: timed shots of the running match
    int mpTestState = 0;
    int mpModeIndex = 0;  // the next of mpModes to play
    std::vector<std::string> mpModes;
    bool codeWritten = false;
    bool resultsLogged = false;  // the current results screen is in the log
    bool joinShotDone = false;

private:
    bool graphicsUsable() const;
    void reportStartupFailure(const std::string& reason) const;
    bool createTestTexture();
    void reportTestOutputFailure(const std::string& path, const std::string& reason);
    bool runScenarioStep();
};

// Exit code of a whole run: construction, initGame and the frame loop.
int runGame(const std::string& scenarioName);
