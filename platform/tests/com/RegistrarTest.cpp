#include "../kernel/DeviceRootFixture.h"

#include "platform/com/Registrar.h"
#include "platform/registry/Registry.h"

namespace {

class RegistrarTest : public DeviceRootFixture {
protected:
    static bool KeyExists(HKEY root, const std::u16string& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // The text of a REG_SZ value, "<none>" when missing, "<dword N>" for a DWORD.
    static std::u16string Value(HKEY root, const std::u16string& path, const char16_t* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return u"<none>";
        BYTE data[512] = {};
        DWORD type = 0, size = sizeof(data) - 2;
        const LONG rc = RegQueryValueExW(key, name, nullptr, &type, data, &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return u"<none>";
        if (type == REG_DWORD) {
            DWORD v;
            std::memcpy(&v, data, 4);
            return u"<dword " + Utf8ToUtf16(std::to_string(v)) + u">";
        }
        return std::u16string(reinterpret_cast<const char16_t*>(data));
    }

    static void SetString(HKEY root, const std::u16string& path, const char16_t* name, const std::u16string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * 2));
        RegCloseKey(key);
    }
};

const char16_t kScript[] = uR"(
HKCR
{
    Qx.Thing.1 = s 'A ''quoted'' thing'
    {
        CLSID = s '{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}'
    }
    NoRemove CLSID
    {
        ForceRemove {0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89} = s 'Thing'
        {
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Free'
            }
            Programmable
        }
    }
}
HKEY_LOCAL_MACHINE
{
    NoRemove SOFTWARE
    {
        NoRemove 'Menus Of Things'
        {
            ForceRemove {0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89} = s 'Item 100%%'
            {
                val DelayLoad = d 0
                val Mask = d '0x1F'
            }
        }
    }
}
)";

const std::vector<RegistrarReplacement> kModule = {{u"MODULE", u"\\Windows\\thing.dll"}};
const std::u16string kClassKey = u"CLSID\\{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}";
const std::u16string kMenuKey = u"SOFTWARE\\Menus Of Things\\{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}";

TEST_F(RegistrarTest, RegistersKeysAndValuesWithReplacements)
{
    ASSERT_EQ(RunRegistryScript(kScript, kModule, true), S_OK);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, u"Qx.Thing.1", nullptr), u"A 'quoted' thing");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, u"Qx.Thing.1\\CLSID", nullptr), u"{0D9772B1-F5ED-4E7B-AD0D-18F3A652DC89}");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey, nullptr), u"Thing");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\InprocServer32", nullptr), u"\\Windows\\thing.dll");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, kClassKey + u"\\InprocServer32", u"ThreadingModel"), u"Free");
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + u"\\Programmable"));
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kMenuKey, nullptr), u"Item 100%");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kMenuKey, u"DelayLoad"), u"<dword 0>");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kMenuKey, u"Mask"), u"<dword 31>");
}

TEST_F(RegistrarTest, ForceRemoveWritesTheKeyAnewAndAPlainKeyIsUpdatedInPlace)
{
    SetString(HKEY_CLASSES_ROOT, kClassKey + u"\\Stale", nullptr, u"left from before");
    SetString(HKEY_CLASSES_ROOT, u"Qx.Thing.1", u"Extra", u"kept");
    ASSERT_EQ(RunRegistryScript(kScript, kModule, true), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey + u"\\Stale"));
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, u"Qx.Thing.1", u"Extra"), u"kept");
}

TEST_F(RegistrarTest, RemovalDeletesWhatItWroteAndKeepsNoRemoveKeysAndOthersData)
{
    SetString(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}", nullptr, u"another class");
    ASSERT_EQ(RunRegistryScript(kScript, kModule, true), S_OK);
    SetString(HKEY_CLASSES_ROOT, u"Qx.Thing.1\\Foreign", nullptr, u"not the script's");

    ASSERT_EQ(RunRegistryScript(kScript, kModule, false), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kMenuKey));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Menus Of Things"));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}"));
    // The ProgID key lost the script's values but holds another's subkey, so it stays.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"Qx.Thing.1\\CLSID"));
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, u"Qx.Thing.1", nullptr), u"<none>");
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"Qx.Thing.1\\Foreign"));

    // Removing again finds nothing to remove and succeeds.
    EXPECT_EQ(RunRegistryScript(kScript, kModule, false), S_OK);
}

TEST_F(RegistrarTest, AFaultyScriptChangesNothing)
{
    const char16_t* faulty[] = {
        u"HKCR { A = s 'x' { B = s 'unterminated } }",
        u"HKCR { A = s 'x' ",                         // no closing brace
        u"HKXX { A = s 'x' }",                        // no such root
        u"HKCR { A = q 'x' }",                        // no such value type
        u"HKCR { A = d 'twelve' }",
        u"HKCR { A = s '%NOBODY%' }",                 // a replacement nobody gave
        u"HKCR { A { val = s 'x' } }",                // a value without a name
        u"HKCR { A = s 'x' } HKCR { B = s 'y' ",      // the fault after a good root
    };
    for (const char16_t* script : faulty) {
        EXPECT_EQ(RunRegistryScript(script, kModule, true), E_INVALIDARG) << Utf16ToUtf8(script);
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"A")) << Utf16ToUtf8(script);
    }
}

} // namespace
