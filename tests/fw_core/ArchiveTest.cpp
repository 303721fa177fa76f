/*
 * Checks object serialisation by storing values and object graphs into a memory file, then
 * comparing the bytes with a written-out layout or loading them back. The classes at the top
 * supply the shapes needed: plain fields, shared children, owned children, and one that cannot be
 * created by name. Each round trip runs in the same order: store, close the archive, detach the
 * bytes, then build a Loader over them. Broken input must end in a CArchiveException with the
 * expected cause, for which the tests use -1 to mean that nothing was thrown.
 */
#include "fw/core/CArchive.h"

#include <gtest/gtest.h>

#include <string>

#include "fw/core/collections.h"

// Serialisable classes are registered by name, so they live outside any
// anonymous namespace.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
  public:
    LONG m_value = 0;
    CString m_name;
    CObject* m_child = nullptr; // not owned: the test keeps the objects

    // Both directions must handle the fields in the same order, because the record carries no
    // field names or markers. Adding or reordering a field changes the format for loading as well.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value << m_name << m_child;
        else
            ar >> m_value >> m_name >> m_child;
    }
};
// The last argument is the schema number written with the class name. Loading a record that
// carries a different number is refused.
IMPLEMENT_SERIAL(CTestNode, CObject, 2)

class CTestLeaf : public CTestNode {
    // It adds no fields and inherits Serialize, so only the class name in the record tells a leaf
    // from a plain node.
    DECLARE_SERIAL(CTestLeaf)
};
IMPLEMENT_SERIAL(CTestLeaf, CTestNode, 1)

class CPlainData : public CObject {
    DECLARE_SERIAL(CPlainData)
  public:
    LONG m_value = 0;
    CString m_name;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value << m_name;
        else
            ar >> m_value >> m_name;
    }
};
// Schema 2 and the ten-letter class name are spelled out as the bytes 02 00 0A 00 in the tests
// below. Changing either one here means changing those strings too.
IMPLEMENT_SERIAL(CPlainData, CObject, 2)

// Owns its child, as the program's containers own their objects.
class CTestTree : public CObject {
    DECLARE_SERIAL(CTestTree)
  public:
    // Deleting a node deletes the whole chain below it, so children must come from new and belong
    // to one parent only.
    ~CTestTree() override { delete m_child; }
    CString m_name;
    CTestTree* m_child = nullptr;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_name << m_child;
        } else {
            ar >> m_name >> m_child;
        }
    }
};
IMPLEMENT_SERIAL(CTestTree, CObject, 1)

class CNoCreate : public CObject {
    // The dynamic form gives the class its runtime type information but no way to create it by
    // name. It serves as the known class that loading must still refuse.
    DECLARE_DYNAMIC(CNoCreate)
};
IMPLEMENT_DYNAMIC(CNoCreate, CObject)

namespace {

// The file's buffer is moved out by this call, so it is made once per file, after the archive has
// been closed and its buffered data has reached the file.
std::string Bytes(CMemFile& f) {
    std::vector<BYTE> v = f.Detach();
    return std::string(v.begin(), v.end());
}

// An archive loading from the given bytes.
struct Loader {
    explicit Loader(const std::string& bytes)
        : data(bytes.begin(), bytes.end()), file(data.data(), static_cast<UINT>(data.size())),
          ar(&file, CArchive::load) {}
    // The declaration order matters: members are initialised from top to bottom, file points into
    // data, and ar points at file. Moving ar or file above data would make them use members that
    // do not exist yet.
    std::vector<BYTE> data;
    CMemFile file;
    CArchive ar;
};

// Reads one object of any class and returns the cause of the exception, or -1 if the read
// succeeds. A null object also counts as success, since deleting null does nothing.
int CauseOf(const std::string& bytes) {
    Loader l(bytes);
    try {
        delete l.ar.ReadObject(nullptr);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(RuntimeClass, KindCreationAndLookupByName) {
    CTestLeaf leaf;
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CTestNode)));
    EXPECT_TRUE(leaf.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(leaf.IsKindOf(RUNTIME_CLASS(CPlainData)));
    EXPECT_STREQ(leaf.GetRuntimeClass()->m_lpszClassName, "CTestLeaf");

    EXPECT_EQ(CRuntimeClass::FromName("CTestLeaf"), RUNTIME_CLASS(CTestLeaf));
    EXPECT_EQ(CRuntimeClass::FromName("ctestleaf"), nullptr); // names are exact
    EXPECT_EQ(CRuntimeClass::FromName("CNoCreate"), nullptr); // not serialisable
    // The created object is on the heap and belongs to the caller.
    CObject* made = CRuntimeClass::FromName("CTestLeaf")->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestLeaf));
    delete made;
    EXPECT_EQ(RUNTIME_CLASS(CNoCreate)->CreateObject(), nullptr);
}

TEST(Archive, ObjectRecordsHaveTheClassTagLayout) {
    CPlainData a, b;
    // Four different bytes make the byte order visible: the value is stored as 04 03 02 01.
    a.m_value = 0x01020304;
    a.m_name = "ab";
    b.m_value = -2;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        // The cast picks the object pointer overload, as a bare nullptr does not name a type to
        // store.
        ar << &a << &a << &b << static_cast<CObject*>(nullptr);
        ar.Close();
    }
    // a: new class (index 1), then a as object 2; a again: index 2;
    // b: known class 1 (0x8001), object 3; null: 0.
    std::string expected = std::string("\xFF\xFF\x02\x00\x0A\x00", 6) + "CPlainData" +
                           std::string("\x04\x03\x02\x01\x02"
                                       "ab",
                                       7) +
                           std::string("\x02\x00", 2) + std::string("\x01\x80", 2) +
                           std::string("\xFE\xFF\xFF\xFF\x00", 5) + std::string("\x00\x00", 2);
    EXPECT_EQ(Bytes(f), expected);
}

TEST(Archive, ValuesAreLittleEndianAndStringLengthsEscape) {
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<SHORT>(-2)
           << static_cast<DWORD>(0xA1B2C3D4) << static_cast<LONG>(-1) << 1.0f << -2.0;
        ar.Close();
    }
    // The sizes add up to 1 + 2 + 2 + 4 + 4 + 4 + 8 = 25 bytes. The count is passed explicitly
    // because the literal contains zero bytes, and a string built without it would end at the
    // first one.
    EXPECT_EQ(Bytes(f), std::string("\xAB\x34\x12\xFE\xFF\xD4\xC3\xB2\xA1\xFF\xFF\xFF\xFF"
                                    "\x00\x00\x80\x3F"
                                    "\x00\x00\x00\x00\x00\x00\x00\xC0",
                                    25));

    // Lengths up to 254 take one byte. From 255 on, FF announces a WORD, so 255 becomes FF FF 00.
    // The WORD form ends at 0xFFFD: 0xFFFE would still fit, but is written as FF FF FF followed by
    // a DWORD, seven bytes in all. The cases sit on both sides of each switch.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {254, std::string("\xFE", 1)},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, std::string("\xFF\xFD\xFF", 3)},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
    };
    for (const Case& c : cases) {
        CString s(std::string(c.length, 'x'));
        CMemFile g;
        {
            CArchive ar(&g, CArchive::store);
            ar << s;
            ar.Close();
        }
        std::string bytes = Bytes(g);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
        Loader l(bytes);
        CString back;
        l.ar >> back;
        EXPECT_EQ(back, s) << c.length;
    }
}

TEST(Archive, GraphRoundTripKeepsSharedObjectsAndCycles) {
    CTestLeaf shared;
    shared.m_value = 7;
    shared.m_name = "\x83\x5C\x83\x74\x83\x67"; // CP932 bytes, one of them a backslash
    CTestNode first, second;
    first.m_value = 1;
    first.m_child = &shared;
    second.m_value = 2;
    second.m_child = &shared;
    CTestNode loop; // points at itself
    // Storing has to give the object its index before writing its fields, or this would recurse
    // without end. Loading likewise has to register the new object before reading its fields, or
    // the reference back to it would name an unknown index.
    loop.m_child = &loop;

    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        // Classes and objects share one numbering. CTestNode is 1, first is 2, CTestLeaf is 3 and
        // shared is 4. Then second is 5, with its child written as just index 4, and loop is 6,
        // with its child written as 6.
        ar << &first << &second << &loop;
        ar.Close();
    }
    std::string bytes = Bytes(f);
    Loader l(bytes);
    CTestNode *a = nullptr, *b = nullptr, *c = nullptr;
    l.ar >> a >> b >> c;
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->m_value, 1);
    EXPECT_EQ(b->m_value, 2);
    ASSERT_NE(a->m_child, nullptr);
    EXPECT_EQ(a->m_child, b->m_child); // one object, read once
    auto* leaf = static_cast<CTestNode*>(a->m_child);
    EXPECT_EQ(leaf->GetRuntimeClass(), RUNTIME_CLASS(CTestLeaf));
    EXPECT_EQ(leaf->m_value, 7);
    EXPECT_EQ(leaf->m_name, shared.m_name);
    EXPECT_EQ(c->m_child, c);
    // Ending exactly at the end of the file shows that loading consumed as many bytes as storing
    // wrote.
    EXPECT_EQ(l.file.GetPosition(), l.file.GetLength());
    // Nodes do not own their children, so the leaf is deleted once here although two parents point
    // at it.
    delete leaf;
    delete a;
    delete b;
    delete c;
}

TEST(Archive, BadDataIsRefusedWithItsCause) {
    // A complete class header with no fields after it. It takes index 1 for the class and 2 for
    // the object, so a case that appends five zero bytes (a LONG and an empty string) has one good
    // object, and the tag 0x8002 then refers to that object where a class is required.
    std::string plain = std::string("\xFF\xFF\x02\x00\x0A\x00", 6) + "CPlainData";
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    } cases[] = {
        {"unknown class", std::string("\xFF\xFF\x01\x00\x05\x00", 6) + "CNope",
         CArchiveException::badClass},
        {"class not creatable", std::string("\xFF\xFF\xFF\xFF\x09\x00", 6) + "CNoCreate",
         CArchiveException::badClass},
        {"empty class name", std::string("\xFF\xFF\x01\x00\x00\x00", 6),
         CArchiveException::badClass},
        {"wrong schema", std::string("\xFF\xFF\x03\x00\x0A\x00", 6) + "CPlainData",
         CArchiveException::badSchema},
        {"object index never given", std::string("\x05\x00", 2), CArchiveException::badIndex},
        {"class index never given", std::string("\x03\x80", 2), CArchiveException::badIndex},
        {"class index names an object",
         plain + std::string("\0\0\0\0\0", 5) + std::string("\x02\x80", 2),
         CArchiveException::badIndex},
        {"data cut short", plain + std::string("\x01\x00", 2), CArchiveException::endOfFile},
        {"name cut short", std::string("\xFF\xFF\x02\x00\x0A\x00", 6) + "CPlain",
         CArchiveException::endOfFile},
        {"string longer than the data",
         plain + std::string("\0\0\0\0\xFF\xFF\xFF\xF0\xFF\xFF\xFF", 11),
         CArchiveException::endOfFile},
        {"no data at all", std::string(), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        Loader l(c.bytes);
        int cause = -1;
        try {
            // Reading on after a good object reaches the bad part.
            for (int i = 0; i < 3; ++i)
                delete l.ar.ReadObject(nullptr);
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(Archive, TypedExtractionRefusesAnotherClass) {
    CPlainData d;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << &d;
        ar.Close();
    }
    std::string bytes = Bytes(f);
    Loader l(bytes);
    CTestNode* node = nullptr;
    try {
        // The stored class is checked against the pointer's type, and the exception leaves the
        // pointer as it was.
        l.ar >> node;
        ADD_FAILURE() << "read a CPlainData as a CTestNode";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    EXPECT_EQ(node, nullptr);
}

TEST(Archive, DirectionIsEnforced) {
    CMemFile f;
    CArchive storing(&f, CArchive::store);
    BYTE b;
    EXPECT_THROW(storing >> b, CArchiveException);
    Loader l(std::string("\x01", 1));
    try {
        l.ar << static_cast<BYTE>(1);
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    // The tag 0 stands for a null pointer, so no class is looked up and nothing is thrown.
    EXPECT_EQ(CauseOf(std::string("\x00\x00", 2)), -1); // a null object is fine
}

TEST(Archive, FlushHandsTheFileOverAtTheRightPosition) {
    // The document flushes the archive and then writes records to its file.
    CMemFile f;
    CArchive ar(&f, CArchive::store);
    // Stored low byte first, this WORD gives the letters A and B.
    ar << static_cast<WORD>(0x4241);
    // Without the flush, the two bytes could still be in the archive's buffer and the direct write
    // of C would land ahead of them. The archive then carries on after C.
    ar.Flush();
    f.Write("C", 1);
    ar << static_cast<BYTE>('D');
    ar.Close();
    EXPECT_EQ(Bytes(f), "ABCD");
}

TEST(Archive, EveryCutOfTheDataIsRefusedWithoutOverreadOrLeak) {
    CTestTree root;
    root.m_name = "root";
    root.m_child = new CTestTree;
    root.m_child->m_name = std::string(300, 'c'); // a string with the WORD length form
    root.m_child->m_child = new CTestTree;
    CMemFile f;
    {
        CArchive ar(&f, CArchive::store);
        ar << &root;
        ar.Close();
    }
    std::string bytes = Bytes(f);
    // The cuts run from no data at all to one byte short, so they fall inside tags, class names,
    // both string length forms and nested children.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Loader l(bytes.substr(0, cut));
        CTestTree* back = nullptr;
        int cause = -1;
        try {
            l.ar >> back;
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile) << cut;
        // The pointer stays null after a failure, so the caller has no handle on objects that were
        // already built for the cut record.
        EXPECT_EQ(back, nullptr);
    }
    Loader whole(bytes);
    CTestTree* back = nullptr;
    whole.ar >> back;
    ASSERT_TRUE(back && back->m_child && back->m_child->m_child);
    EXPECT_EQ(back->m_child->m_name.GetLength(), 300);
    delete back;
}
