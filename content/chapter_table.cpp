/*
 * Holds the twenty story chapters, each with a title, a world index and the dialogue shown before
 * and after it. It also picks the colour for each line's speaker. chapterTable builds the table
 * once on the first call, and each chapter's world comes only from its position, two chapters per
 * world. speakerColor checks a speaker's name against the hero table, then the boss table, then
 * the narrator. So the exact names written in the dialogue decide which colour each line gets.
 */
#include "content/chapter_table.h"

#include <utility>

#include "content/boss_table.h"
#include "content/hero_table.h"

namespace {

// The world comes from how many chapters are already in the table, so calls must come in story
// order. The first and second chapters get world 0, the third and fourth world 1, and the
// twentieth world 9. Intro and outro are taken by value and moved into the chapter.
void addChapter(std::vector<ChapterInfo>& table, const char* title, std::vector<DialogueLine> intro,
                std::vector<DialogueLine> outro) {
    ChapterInfo chapter;
    chapter.title = title;
    chapter.world = int(table.size()) / 2;
    chapter.intro = std::move(intro);
    chapter.outro = std::move(outro);
    table.push_back(std::move(chapter));
}

// The order of the calls below is the chapter order, and it fixes each chapter's world and which
// story boss row belongs to it.
std::vector<ChapterInfo> buildChapterTable() {
    std::vector<ChapterInfo> t;
    t.reserve(chapterCount);

    // Chapter 0, world 0. Sl, Sr, Fr and Lt are hero names and speak in hero colours. True Vrix
    // matches no hero or boss, so it gets the narrator's pale gold.
    addChapter(t, "The Sky Cracks",
               {
                   {"Sl", "We beat Xirv, and then that eye opened and dropped us here. Where is here?"},
                   {"Sr", "Somewhere else entirely. Look up! The sky is cracking like an eggshell."},
                   {"True Vrix", "Welcome, heroes. This is another universe, and its sky breaks because its "
                                 "Stones are gone."},
                   {"Fr", "Stones? What Stones?"},
                   {"True Vrix", "The two Multiversal Stones. The Origin Stone keeps the first word of every "
                                 "world, the Omega Stone the last."},
                   {"True Vrix", "Both were stolen. Follow the cracks, and they will lead you to the thief."},
               },
               {
                   {"Lt", "That beetle wasn't made of shell. It was made of silence! It ate every sound "
                          "around it."},
                   {"True Vrix", "A Hush, a creature of the Omega Stone. Where they crawl, worlds go quiet. Now "
                                 "go on, through the seam."},
               });

    // Chapter 1, world 0. In the outro, Comma Golem matches story boss row 1 and Ghor row 19, so
    // both speak in their accent colour lightened toward white.
    addChapter(t, "Through the Seam",
               {
                   {"Viz", "The seam runs straight up, right past the sky. My wings say climb."},
                   {"Tasbrek", "I don't have wings, I have bounce. What's up there, anyway?"},
                   {"Pr", "Something big, by the look of that shadow. Good. Let's go meet it."},
               },
               {
                   {"Comma Golem", "I only... wanted... a little... pause..."},
                   {"Ghor", "So you broke my Golem. I am Ghor, the Collector, and both Stones are mine."},
                   {"Sr", "Then give them back, or we'll come and take them."},
                   {"Ghor", "You? Little heroes from one small world?"},
                   {"Ghor", "Your little world is a footnote. Go home."},
                   {"True Vrix", "Ten worlds still speak. Free their first words, and take back the Stones."},
               });

    // Chapter 2, world 1. Every speaker here is a hero or the narrator.
    addChapter(t, "Reflections",
               {
                   {"Tr", "The lake is hanging over our heads, and the sky is under our feet!"},
                   {"Sr", "Mirror Lake is upside down. Who does that to a lake?"},
                   {"True Vrix", "Ghor touched it with the Omega Stone. Now it repeats only one word, over "
                                 "and over."},
               },
               {
                   {"Fr", "The heron shattered into a thousand pieces of glass."},
                   {"Sl", "The lake is calm again. Almost too calm."},
               });

    // Chapter 3, world 1. The Reversed matches story boss row 3. Reflect is in neither table and
    // is not the narrator, so it falls to the warm cream colour. aLt must keep its exact case to
    // match its hero row.
    addChapter(t, "The Other Side",
               {
                   {"aLt", "Look under the water. Someone's walking down there, and they look just like us!"},
                   {"True Vrix", "That is The Reversed, made from your own reflections. All that you are, "
                                 "it is backwards."},
                   {"Lt", "So it's... kluD? That sounds rude."},
               },
               {
                   {"The Reversed", "...dne eht ton si siht..."},
                   {"Reflect", "I am Reflect, first word of Mirror Lake. Thank you! Now I only have to say "
                               "myself once."},
                   {"Ghor", "One little word, freed. Come to the Reef, then, and drown trying for the next."},
               });

    // Chapter 4, world 2. Wr, Cl and Shl already speak in hero colours, although their rows join
    // only after chapter 5: speakerColor looks only at names, not at who has joined.
    addChapter(t, "Salt and Song",
               {
                   {"Wr", "Stop right there, strangers! Nobody passes the coral."},
                   {"Sr", "We're not here to fight you. We're after Ghor."},
                   {"Wr", "Then you're too late. He stole our tide-word, and now the tide won't turn."},
                   {"Cl", "And the crab at the bottom of the reef wears our song like a shell."},
               },
               {
                   {"Shl", "I'm Shl of the Qwel. Welcome to the Reef, heroes!"},
                   {"Tasbrek", "Listen! The song is still in there, inside the broken shell."},
               });

    // Chapter 5, world 2. The three Qwel heroes join after this chapter. The freed word Tide
    // matches no table entry and gets cream.
    addChapter(t, "Undertow",
               {
                   {"Cl", "Feel that? The tide is pulling everything down, deeper and deeper."},
                   {"Wr", "Down to the Leviathan. Ghor fed it our first word: Tide."},
                   {"Viz", "Then we go down after it. Hold your breath, everyone."},
               },
               {
                   {"Tide", "I am Tide, and I am free! Now I can turn again."},
                   {"Wr", "The Qwel are with you now. Where you go, we swim."},
               });

    // Chapter 6, world 3. Zt, Gst and Vlt are the Fask heroes, whose rows join after chapter 7.
    addChapter(t, "Static Climb",
               {
                   {"Zt", "Heads down! I'm Zt, and we're the Fask. That lightning isn't ours."},
                   {"Tr", "Then whose is it? It keeps striking right where we stand!"},
                   {"Gst", "A kite throws it. It flies on a chain of thunder."},
                   {"Vlt", "Ghor forged that chain himself. Cut it, and the kite falls."},
               },
               {
                   {"Zt", "The kite is cut loose! Good riddance."},
                   {"Fr", "Then why is the thunder still rolling? The storm sounds angry."},
                   {"Gst", "It is angry. Ghor stole its word."},
               });

    // Chapter 7, world 3. Spark falls through to cream, while Ghor uses his boss row.
    addChapter(t, "Eye of the Storm",
               {
                   {"Vlt", "Up there, at the top of the Spire. The Tempest is splitting the sky in two."},
                   {"Sr", "Two dots, one above the other... That's a colon!"},
               },
               {
                   {"Spark", "I am Spark! Thank you, heroes. The storm can sing again."},
                   {"Ghor", "Enjoy it while it lasts. The Stones grow stronger every time I use them."},
                   {"Zt", "Then so will we. The Fask are with you."},
               });

    // Chapter 8, world 4. Nk, Rw and Tk are the Tusp heroes, whose rows join after chapter 9.
    addChapter(t, "Wound Tight",
               {
                   {"Nk", "Mind the gears. I'm Nk of the Tusp, and this Citadel keeps the time of every "
                          "world."},
                   {"Lt", "Every world? Then what's that awful crunching?"},
                   {"Rw", "Ghor's hound. It got in, and it's chewing on our gears."},
                   {"Tk", "I'm Tk, and that's Rw. We Tusp have to stop that hound!"},
               },
               {
                   {"Tk", "The hound is broken. No more chewing!"},
                   {"Nk", "But the great clock's first word is stuck in the hour hand."},
               });

    // Chapter 9, world 4. Tick gets the cream colour.
    addChapter(t, "The Stopped Hour",
               {
                   {"Rw", "Grandfather Clockwork was told that time should stop. So he stopped it."},
                   {"Tasbrek", "Wait. Your grandfather is a clock?"},
                   {"Sl", "A very big clock, Tasbrek. Try to keep up."},
               },
               {
                   {"Tick", "I am Tick! Time moves again. Thank you, heroes."},
                   {"Nk", "The Tusp go with you now. We owe you every hour we have."},
                   {"True Vrix", "Three peoples found. But both Stones are still with Ghor, and five worlds "
                                 "are still breaking."},
               });

    // Chapter 10, world 5. Only heroes and the narrator speak.
    addChapter(t, "Sweet Trouble",
               {
                   {"Pr", "Whoa, this whole world is made of candy! And it's melting."},
                   {"Cl", "There's a jester over there, juggling. He keeps shouting something."},
                   {"True Vrix", "He carries Ghor's message: sweetness always ends."},
               },
               {
                   {"Shl", "The Jester was hollow, all the way through."},
                   {"Wr", "Just like Ghor's promises."},
               });

    // Chapter 11, world 5. Queen Fondant matches story boss row 11, the boss of this chapter.
    // Sweet gets cream.
    addChapter(t, "Melting Point",
               {
                   {"Gst", "The heat is coming from the palace. The Queen is doing this herself!"},
                   {"Fr", "She's melting her own kingdom? Why?"},
                   {"Lt", "So that nothing sweet is left for Ghor."},
               },
               {
                   {"Queen Fondant", "Ghor promised to spare my kingdom for our first word. I gave it to him, "
                                     "and he lied."},
                   {"Sweet", "I am Sweet, and I am free! Go on, heroes. The next world needs you."},
               });

    // Chapter 12, world 6. Only heroes and the narrator speak.
    addChapter(t, "Ash Roads",
               {
                   {"Vlt", "Everything here is ash. What happened to this place?"},
                   {"Pr", "Even the fire looks tired. Somebody burned this world on purpose."},
                   {"True Vrix", "The Ember Wastes. Here Ghor first used the Omega Stone, to see what an "
                                 "ending looks like."},
               },
               {
                   {"Zt", "The wyrmling wasn't guarding the road. It was guarding a forge, deep down."},
               });

    // Chapter 13, world 6. Ember gets cream and Ghor his boss colour.
    addChapter(t, "The Forge Heart",
               {
                   {"Tk", "The Magma Semicolon lives in the forge. It can't decide between stop and go."},
                   {"Sr", "So it just burns. Let's decide for it."},
               },
               {
                   {"Ember", "I am Ember, and I burn for myself again. Thank you."},
                   {"Ghor", "Enough of this, one word at a time. I will take the rest all at once."},
                   {"Pr", "Hear that? He's in a hurry. That means we're winning."},
               });

    // Chapter 14, world 7. Only heroes speak.
    addChapter(t, "White Silence",
               {
                   {"Wr", "Brr! Hello? ...Why can't I hear myself?"},
                   {"Viz", "Look down. Your words froze in the air and fell into the snow."},
                   {"Nk", "This is Frostfall. Here every word freezes and falls."},
               },
               {
                   {"Rw", "The owl's frozen word shattered. And something down below heard it."},
               });

    // Chapter 15, world 7. Names are matched whole, so Frost does not match the Frost Owl boss row
    // and falls to cream.
    addChapter(t, "The Frozen Echo",
               {
                   {"Gst", "The Glacier Titan holds the last echo of Frostfall."},
                   {"Sl", "Then we take it back. Stay close, everyone. I can feel Ghor watching us."},
               },
               {
                   {"Frost", "I am Frost, free at last! Hurry: Ghor is in the Library, writing himself into "
                             "every story."},
               });

    // Chapter 16, world 8. Only heroes and the narrator speak.
    addChapter(t, "Unwritten Halls",
               {
                   {"True Vrix", "The Library of Words holds every story of every world."},
                   {"aLt", "Every story? Then... hey, this book is about us!"},
                   {"Lt", "So is this one. And this whole shelf!"},
               },
               {
                   {"Shl", "The moth was eating the last pages of every book."},
                   {"Fr", "So that every story would end Ghor's way."},
               });

    // Chapter 17, world 8. The Editor matches story boss row 17 and speaks in both intro and
    // outro. Story gets cream.
    addChapter(t, "The Margin",
               {
                   {"The Editor", "Far too many characters. This story needs cutting, and I have my red pen."},
                   {"Tasbrek", "Hey! Nobody is cutting anybody. Especially not me!"},
               },
               {
                   {"The Editor", "Very well. Every character stays. No more cuts."},
                   {"Story", "I am Story, free again! Ghor has gone to the place after the last page."},
               });

    // Chapter 18, world 9. Ghor speaks in the colour of boss row 19.
    addChapter(t, "After the Last Page",
               {
                   {"True Vrix", "This is the place after everything. Nothing is here but what you bring."},
                   {"Sr", "Then it's a good thing we brought everyone."},
                   {"Zt", "Eighteen heroes of five peoples. That's a lot to bring."},
               },
               {
                   {"Nk", "The Sentinel is gone. Only one door is left."},
                   {"Ghor", "Come in, then. I have been waiting for you."},
               });

    // Chapter 19, world 9, the last chapter. Ghor, boss row 19, is this chapter's own boss. Tide,
    // Spark and Tick come back with the cream colour.
    addChapter(t, "The Two Stones",
               {
                   {"Ghor", "The Origin and the Omega, both in my hands. Every first word and every last "
                            "one, mine."},
                   {"Sl", "Words aren't meant to be kept. They're meant to be shared."},
                   {"Ghor", "Shared? No. A word is worth something only when I alone hold it."},
                   {"True Vrix", "All of you, speak together. Now!"},
               },
               {
                   {"Ghor", "No... The Stones won't obey me anymore!"},
                   {"True Vrix", "Listen. The freed words are speaking."},
                   {"Tide", "Tide."},
                   {"Spark", "Spark."},
                   {"Tick", "Tick."},
                   {"True Vrix", "The rurazuveva speaks again, and it will never be finished."},
                   {"Sl", "So... what do we do now?"},
                   {"Sr", "Whatever we want. Together."},
               });

    return t;
}

}  // namespace

// Built once on the first call and shared after that. bossTable's build reads this table, and
// building this table never calls bossTable.
const std::vector<ChapterInfo>& chapterTable() {
    static const std::vector<ChapterInfo> table = buildChapterTable();
    return table;
}

// Every call searches in order: the 18 hero names, then all 100 boss rows, then the narrator. The
// first exact match wins, so a name in both tables would get the hero colour. The first call may
// also build the hero and boss tables, and the boss table build reads the world table.
PackedColor speakerColor(const std::string& speaker) {
    for (const HeroInfo& hero : heroTable()) {
        if (hero.name == speaker) {
            return hero.color;
        }
    }
    for (const BossInfo& boss : bossTable()) {
        if (boss.name == speaker) {
            // Only the boss's accent is used here, never its main colour.
            return lerpColor(boss.accentColor, packColor(255, 255, 255, 255), 0.3f);
        }
    }
    if (speaker == "True Vrix") {
        return packColor(255, 250, 200);
    }
    // Freed words such as Reflect, Tide or Spark end up here, as does any misspelt or wrongly
    // cased name.
    return packColor(255, 240, 170);
}
