/*
 * Compares the generator's whole netlist with text worked out by hand from small schematics. The
 * cases place parts so that pin points are known, connect them by wires, junctions, labels, tags
 * or power symbols, and run the result through the fixture's Run. They cover which pins share a
 * net, how nets are named and numbered, which parts are dropped, the CSV form and the names that
 * are refused. Coordinates carry the meaning here: moving a part or wire by one step changes what
 * touches.
 */
#include <algorithm>

#include "tests/netgen/NetgenFixture.h"

namespace {

// SG1 at (100,100): O at (110,90).  DL1 at (200,100): I1 (170,90), O (210,90).
// WO1 at (300,100): I1 (270,90).
SchematicBytes ThreeParts() {
    SchematicBytes s;
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
        .Part("DELAY", "DELAY", "DL1", 200, 100)
        .Part("WAVOUT", "WAVOUT", "WO1", 300, 100);
    return s;
}

// Package lines follow the order in the schematic and are written for parts on no net as well.
const std::string kThreePackages =
    "$PACKAGES\r\n! SIGGEN; SG1\r\n! DELAY; DL1\r\n! WAVOUT; WO1\r\n";

// Wires connect at their ends. A wire from x 110 to 190 passes DL1.I1 at (170,90) without joining
// it, so SG1.O stays alone and no net is written. Merging can take an end away: 110-140 and
// 170-140 become 110-170, and a wire dropping from (140,90) then meets the middle of a wire and
// needs a junction. Power symbols act through their pin: VCC at (140,80) has its bottom pin at
// (130,90), gnd at (140,120) its top pin at the same point.
TEST_F(NetgenFolder, NetsWorkedOutByHand) {
    struct Case {
        const char* what;
        SchematicBytes sch;
        // The text between $NETS and $END, empty where no net has two pins.
        std::string nets;
        // Package lines of parts beyond the three that the cases share.
        std::string morePackages = "";
    } cases[] = {
        {"a source through a block to a sink",
         ThreeParts().Wire(170, 90, 110, 90).Wire(210, 90, 270, 90),
         "N00001;   SG1.O DL1.I1 \r\nN00002;   DL1.O WO1.I1 \r\n"},
        // WO1 moved to (200,160): I1 at (170,150); a wire drops from (140,90).
        {"a T with a junction is one net",
         SchematicBytes()
             .Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
             .Part("DELAY", "DELAY", "DL1", 200, 100)
             .Part("WAVOUT", "WAVOUT", "WO1", 200, 160)
             .Wire(110, 90, 170, 90)
             .Wire(140, 90, 140, 150)
             .Wire(140, 150, 170, 150)
             .Junction(140, 90),
         "N00001;   SG1.O DL1.I1 WO1.I1 \r\n"},
        {"a T without a junction is not joined",
         SchematicBytes()
             .Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
             .Part("DELAY", "DELAY", "DL1", 200, 100)
             .Part("WAVOUT", "WAVOUT", "WO1", 200, 160)
             .Wire(110, 90, 170, 90)
             .Wire(140, 90, 140, 150)
             .Wire(140, 150, 170, 150),
         "N00001;   SG1.O DL1.I1 \r\n"},
        {"collinear pieces merge; an end at their joint needs a junction",
         SchematicBytes()
             .Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
             .Part("DELAY", "DELAY", "DL1", 200, 100)
             .Part("WAVOUT", "WAVOUT", "WO1", 200, 160)
             .Wire(110, 90, 140, 90)
             .Wire(170, 90, 140, 90)
             .Wire(140, 90, 140, 150)
             .Wire(140, 150, 170, 150),
         "N00001;   SG1.O DL1.I1 \r\n"},
        {"a pin on the middle of a wire is not on it", ThreeParts().Wire(110, 90, 190, 90), ""},
        {"labels name wires and join them",
         ThreeParts()
             .Wire(110, 90, 130, 90)
             .Wire(150, 90, 170, 90)
             .Label(120, 90, "SIG")
             .Label(160, 90, "SIG")
             .Label(140, 90, "NONE", true),
         "SIG;   SG1.O DL1.I1 \r\n"},
        {"a vertical label names a vertical wire at its end; a horizontal one does not",
         ThreeParts()
             .Wire(110, 90, 110, 40)
             .Wire(170, 90, 170, 40)
             .Label(110, 40, "V", true)
             .Label(170, 40, "V", true)
             .Label(110, 60, "H"),
         "V;   SG1.O DL1.I1 \r\n"},
        // "T1" has W = 30: tag (130,90) touches (130,90) and (160,90); tag
        // (120,90) touches (120,90) and (150,90).
        {"tags with the same text join their nets; an empty tag names nothing",
         ThreeParts()
             .Wire(110, 90, 130, 90)
             .Wire(150, 90, 170, 90)
             .Tag(130, 90, "T1")
             .Tag(120, 90, "T1")
             .Tag(210, 90, "")
             .Tag(250, 90, "")
             .Wire(230, 90, 270, 90),
         "T1;   SG1.O DL1.I1 \r\n"},
        {"two unconnected wires at two VCC symbols are one net VCC",
         ThreeParts()
             .Wire(110, 90, 130, 90)
             .Wire(150, 90, 170, 90)
             .Part("VCC", "VCC", "PW1", 140, 80)
             .Part("VCC", "VCC", "", 160, 80),
         "VCC;   SG1.O DL1.I1 \r\n"},
        {"a gnd entry is a power symbol; an empty part name takes the entry's",
         ThreeParts()
             .Wire(110, 90, 130, 90)
             .Wire(150, 90, 170, 90)
             .Part("gnd", "", "", 140, 120)
             .Part("gnd", "", "", 160, 120),
         "gnd;   SG1.O DL1.I1 \r\n"},
        {"a +5V part is an ordinary part without the PWRSYM library",
         ThreeParts()
             .Wire(110, 90, 130, 90)
             .Wire(150, 90, 170, 90)
             .Part("+5V", "+5V", "", 140, 80)
             .Part("+5V", "+5V", "", 160, 80),
         ""},
        {"a pin with no number for the block",
         ThreeParts().Part("NONUM", "NONUM", "Q1", 140, 200).Wire(110, 90, 110, 190),
         "N00001;   SG1.O Q1. \r\n", "! NONUM; Q1\r\n"},
        {"buses, bus entries and dashed lines carry no signal",
         ThreeParts()
             .Line(2, 110, 90, 170, 90)
             .Raw({1, 0, 110, 0, 90, 0})
             .Line(4, 210, 90, 270, 90),
         ""},
    };
    for (Case& c : cases) {
        int result = 0;
        std::string netlist = Run(c.sch, &result);
        EXPECT_EQ(result, 1) << c.what;
        // The complete text is compared, so an extra net, a changed member order or a missing
        // trailing space fails too.
        EXPECT_EQ(netlist, kThreePackages + c.morePackages + "$NETS\r\n" + c.nets + "$END\r\n")
            << c.what;
        // The log is not cleared between cases, so a message from one case also fails those after
        // it.
        EXPECT_TRUE(Shown().empty()) << c.what << ": " << (Shown().empty() ? "" : Shown()[0].text);
    }
}

TEST_F(NetgenFolder, PartsThatTakeNoPart) {
    // U1 DELAY, then U1 MULTIP (dropped: same number, other name), two blocks
    // U2 DELAY (both kept, one package line), and a DELAY without a number.
    SchematicBytes s;
    // The first U2 has I1 at (370,90) and O at (410,90), the second I1 at (370,190) and O at
    // (410,190). The part without a number would have its input at (570,90).
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
        .Part("DELAY", "DELAY", "U1", 200, 100)
        .Part("MULTIP", "MULTIP", "U1", 200, 200)
        .Part("DELAY", "DELAY", "U2", 400, 100)
        .Part("DELAY", "DELAY", "U2", 400, 200)
        .Part("DELAY", "DELAY", "", 600, 100)
        .Wire(110, 90, 170, 90)   // SG1.O - U1.I1
        .Wire(110, 190, 170, 190) // to the dropped MULTIP only
        .Wire(210, 90, 370, 90)   // U1.O - U2.I1
        .Wire(410, 90, 370, 190)  // U2.O - U2.I1 (second block), slanted
        .Wire(410, 190, 570, 90); // U2.O - the part without number
    // N00003 joins the output of the first U2 block to the input of the second. The second block's
    // output is left alone once the part without a number is gone, and the wire to the dropped
    // MULTIP reaches no pin, so neither gives a net.
    EXPECT_EQ(Run(s), "$PACKAGES\r\n! SIGGEN; SG1\r\n! DELAY; U1\r\n! DELAY; U2\r\n$NETS\r\n"
                      "N00001;   SG1.O U1.I1 \r\nN00002;   U1.O U2.I1 \r\n"
                      "N00003;   U2.O U2.I1 \r\n$END\r\n");
}

// SG1 and WAVOUT parts W1..Wn whose pins all carry the tag BUS.
SchematicBytes Bus(int sinks) {
    // There are no wires; the shared tag text alone makes the net. Sink k has its input at (270,
    // 90 + 40k), for example (270,130) for W1, and its tag starts at that point.
    SchematicBytes s;
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100).Tag(110, 90, "BUS");
    for (int k = 1; k <= sinks; ++k)
        s.Part("WAVOUT", "WAVOUT", "W" + std::to_string(k), 300, 100 + 40 * k)
            .Tag(270, 90 + 40 * k, "BUS");
    return s;
}

std::string BusPackages(int sinks) {
    std::string p = "$PACKAGES\r\n! SIGGEN; SG1\r\n";
    for (int k = 1; k <= sinks; ++k)
        p += "! WAVOUT; W" + std::to_string(k) + "\r\n";
    return p;
}

TEST_F(NetgenFolder, LongNetsContinueAfterTenMembers) {
    // SG1 and nine sinks make exactly ten members, which stay on one line without the continuation
    // comma.
    EXPECT_EQ(Run(Bus(9)), BusPackages(9) + "$NETS\r\nBUS;   SG1.O W1.I1 W2.I1 W3.I1 W4.I1 W5.I1 "
                                            "W6.I1 W7.I1 W8.I1 W9.I1 \r\n$END\r\n");
    // Twelve members: the comma and the indented second line come after the tenth, W9.I1.
    EXPECT_EQ(Run(Bus(11)), BusPackages(11) + "$NETS\r\nBUS;   SG1.O W1.I1 W2.I1 W3.I1 W4.I1 W5.I1 "
                                              "W6.I1 W7.I1 W8.I1 W9.I1 ,\r\n     W10.I1 W11.I1 \r\n"
                                              "$END\r\n");
}

TEST_F(NetgenFolder, CsvForm) {
    m_options.csv = true;
    // One line for each member, without package lines, $NETS or $END, and without a break after
    // ten members.
    std::string expected = "\"BUS\",\"SG1\",\"O\"\r\n";
    for (int k = 1; k <= 11; ++k)
        expected += "\"BUS\",\"W" + std::to_string(k) + "\",\"I1\"\r\n";
    EXPECT_EQ(Run(Bus(11)), expected);
    // An unnamed net gets its number in this form as well.
    EXPECT_EQ(Run(ThreeParts().Wire(110, 90, 170, 90)), "\"N00001\",\"SG1\",\"O\"\r\n"
                                                        "\"N00001\",\"DL1\",\"I1\"\r\n");
}

TEST_F(NetgenFolder, PowerSymbolLibrary) {
    Write("pwrsym.zpt",
          "+PELK3_LIB_V.1.0\r\n+COMP,N:+5V,X:2,Y:2,B:1,R:-,+PIN,L:B1,M:1,-PIN,-COMP\r\n");
    // Both libraries hold a +5V part, so the two runs below differ by the option alone.
    Write("VELMORA.INI", "[LIBRARY]\r\nLIB0=pwrsym.zpt\r\nLIB1=parts.zpt\r\n");
    // The symbols' bottom pins fall at (130,90) and (150,90), on the free ends of two wires that
    // do not meet. Only the name +5V can join them.
    SchematicBytes s = ThreeParts()
                           .Wire(110, 90, 130, 90)
                           .Wire(150, 90, 170, 90)
                           .Part("+5V", "+5V", "P1", 140, 80)
                           .Part("+5V", "+5V", "P2", 160, 80);
    m_options.powerSymbolLibrary = true;
    // As power symbols P1 and P2 get no package line and are no members; they just name the net.
    EXPECT_EQ(Run(s), kThreePackages + "$NETS\r\n+5V;   SG1.O DL1.I1 \r\n$END\r\n");
    m_options.powerSymbolLibrary = false; // +5V parts are ordinary parts then
    // As ordinary parts they appear as packages and members, and their equal names join nothing,
    // which leaves two nets.
    EXPECT_EQ(Run(s), kThreePackages +
                          "! +5V; P1\r\n! +5V; P2\r\n$NETS\r\n"
                          "N00001;   SG1.O P1.1 \r\nN00002;   DL1.I1 P2.1 \r\n$END\r\n");
}

// Guards against state kept from one call to the next in the same process, such as a net counter
// that runs on or wires left over from the earlier schematic.
TEST_F(NetgenFolder, SameNetlistOnEveryCall) {
    SchematicBytes s = ThreeParts().Wire(110, 90, 170, 90).Wire(210, 90, 270, 90);
    std::string first = Run(s);
    EXPECT_EQ(Run(s), first);
    // Two failed runs would compare equal too, so this makes sure that a netlist was written and
    // that numbering starts at 1.
    EXPECT_NE(first.find("N00001;"), std::string::npos);
}

// A net line has the form "name;   number.pin number.pin ", so a space, dot, semicolon, comma or
// line break inside a name could be read as structure: a label "SG1.O" looks like a member. Such a
// name stops the whole run, with one message that quotes it, and the earlier netlist stays as it
// was.
TEST_F(NetgenFolder, NamesThatCouldForgeTheNetlistAreRefused) {
    Write("test.NET", "OLD");
    struct Case {
        SchematicBytes sch;
        // The part of the message that identifies the refused name; the rest of its wording is
        // left open.
        std::string named;
    } cases[] = {
        {ThreeParts().Part("DELAY", "DELAY", "A B", 400, 100), "\"A B\""},
        {ThreeParts().Part("DELAY", "DELAY", "A.O", 400, 100), "\"A.O\""},
        {ThreeParts().Part("DELAY", "DELAY", "A;", 400, 100), "\"A;\""},
        {ThreeParts().Part("DELAY", "DELAY", "A,B", 400, 100), "\"A,B\""},
        {ThreeParts().Part("DELAY", "DEL\rAY", "D2", 400, 100), "\"DEL\rAY\""},
        // Names of nets that are written: a label on the wire SG1.O - DL1.I1,
        // a tag at its end.
        {ThreeParts().Wire(110, 90, 170, 90).Label(140, 90, "X Y"), "label \"X Y\""},
        {ThreeParts().Wire(110, 90, 170, 90).Label(140, 90, "SG1.O"), "label \"SG1.O\""},
        {ThreeParts().Wire(110, 90, 170, 90).Tag(110, 90, "T\n1"), "tag \"T\n1\""},
        {ThreeParts().Wire(110, 90, 170, 90).Tag(110, 90, "\"Q\""), "tag \"\"Q\"\""},
        // A member's pin number: BP1's input at (170, 190) on a net with WO1.I1.
        {ThreeParts()
             .Part("BADPIN", "BADPIN", "BP1", 200, 200)
             .Wire(170, 190, 270, 190)
             .Wire(270, 190, 270, 90),
         "pin number \"A B\" of BP1"},
    };
    for (Case& c : cases) {
        Shown().clear();
        int result = 1;
        EXPECT_EQ(Run(c.sch, &result), "OLD") << c.named;
        EXPECT_EQ(result, 0) << c.named;
        ASSERT_EQ(Shown().size(), 1u) << c.named;
        EXPECT_NE(Shown()[0].text.find(c.named), std::string::npos) << Shown()[0].text;
        EXPECT_EQ(Shown()[0].type, 0x30u);
    }
    // A refused run must not leave a temporary file behind either.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"VELMORA.INI", "parts.zpt", "test.NET", "test.VL2"}));
}

// Names that are never written cannot forge anything: labels and tags on
// no net, and a net's second name.
TEST_F(NetgenFolder, NamesThatAreNotWrittenAreNoRisk) {
    const std::string net = "SG1.O DL1.I1 \r\n";
    // In the first case the label and tag touch nothing. In the second both labels lie on the wire
    // from x 110 to 170; "OK" comes first and becomes the net name, so "X,Y" is not written.
    struct Case {
        SchematicBytes sch;
        std::string nets;
    } cases[] = {
        {ThreeParts().Wire(110, 90, 170, 90).Label(10, 10, "X Y").Tag(10, 30, "T\n1"),
         "N00001;   " + net},
        {ThreeParts().Wire(110, 90, 170, 90).Label(130, 90, "OK").Label(150, 90, "X,Y"),
         "OK;   " + net},
    };
    // A pin number on no net is not written either.
    {
        // BP1's input at (170,190) is on no wire. Its package line is written all the same, since
        // that holds the part's name and number but no pin number.
        Shown().clear();
        int result = 0;
        const std::string out = Run(
            ThreeParts().Wire(110, 90, 170, 90).Part("BADPIN", "BADPIN", "BP1", 200, 200), &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(out, kThreePackages + "! BADPIN; BP1\r\n$NETS\r\nN00001;   " + net + "$END\r\n");
    }
    for (Case& c : cases) {
        Shown().clear();
        int result = 0;
        EXPECT_EQ(Run(c.sch, &result), kThreePackages + "$NETS\r\n" + c.nets + "$END\r\n");
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(Shown().empty());
    }
}

} // namespace

namespace {

// With the standard library as built: 6 x 4 blocks (61 x 41 pixels), so a
// part at (x, y) has O at (x + 10, y - 20), I1 at (x - 70, y - 20) and, on
// ADDER, I1 at (x - 70, y - 30) and I2 at (x - 70, y - 10).
TEST_F(NetgenFolder, StandardLibraryGivesThePinsTheAnalysisReads) {
    Write("VELMORA.INI",
          "[LIBRARY]\r\nLIB0=" + std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB\r\n");
    SchematicBytes s;
    // Pins by the sizes above: SG1.O (110,80), AD1.I1 (230,70), AD1.I2 (230,90), AD1.O (310,80),
    // SG2.O (110,180) and WO1.I1 (430,80). The first three wires take SG1 to I1, the next three
    // SG2 to I2. Wires that meet end to end at a corner need no junction.
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
        .Part("ADDER", "ADDER", "AD1", 300, 100)
        .Part("SIGGEN", "SIGGEN", "SG2", 100, 200)
        .Part("WAVOUT", "WAVOUT", "WO1", 500, 100)
        .Wire(110, 80, 170, 80)
        .Wire(170, 80, 170, 70)
        .Wire(170, 70, 230, 70)
        .Wire(110, 180, 200, 180)
        .Wire(200, 180, 200, 90)
        .Wire(200, 90, 230, 90)
        .Wire(310, 80, 430, 80);
    // A net starts at the first pin not yet used, in part order. AD1 stands before SG2 in the
    // schematic, so N00002 lists AD1.I2 ahead of the source that drives it.
    EXPECT_EQ(Run(s),
              "$PACKAGES\r\n! SIGGEN; SG1\r\n! ADDER; AD1\r\n! SIGGEN; SG2\r\n! WAVOUT; WO1\r\n"
              "$NETS\r\nN00001;   SG1.O AD1.I1 \r\nN00002;   AD1.I2 SG2.O \r\n"
              "N00003;   AD1.O WO1.I1 \r\n$END\r\n");
    EXPECT_TRUE(Shown().empty());
}

} // namespace
