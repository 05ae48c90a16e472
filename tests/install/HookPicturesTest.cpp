// Pictures of the set-up hooks' message boxes over the installer's window, at scale 1 and
// 2: the old-device questions, the note on the programs to close, the restart question
// and the notes at the end of a removal. Each must lie on the screen, whole.

#include "PackageFixture.h"

#include "platform/imaging/Screenshot.h"

namespace {

class HookPictures : public PackageTest {
protected:
    // Installs and removes both packages on an old palm-size device, answering Yes to
    // every question, and checks each picture taken.
    void TakeAll(const std::string& suffix)
    {
        const std::string folder = PictureFolder() + "/" + suffix;
        std::filesystem::create_directories(folder);
        PackageInstaller installer;
        installer.SetPictureFolder(folder);
        installer.SetAnswers({}, IDYES);
        std::vector<PackageInstaller::Question> all;
        auto keep = [&] { all.insert(all.end(), installer.Questions().begin(), installer.Questions().end()); };
        ASSERT_EQ(installer.Install(DictPackage()), PackageInstaller::Result::Installed);
        keep();
        ASSERT_EQ(installer.Uninstall(kDictName), PackageInstaller::Result::Uninstalled);
        keep();
        ASSERT_EQ(installer.Install(KbdPackage()), PackageInstaller::Result::Installed);
        keep();
        ASSERT_EQ(installer.Uninstall(kKbdName), PackageInstaller::Result::Uninstalled);
        keep();
        ASSERT_EQ(all.size(), 6u);
        for (const auto& q : all) {
            ASSERT_FALSE(q.picture.empty()) << Utf16ToUtf8(q.text);
            PngImage image;
            ASSERT_TRUE(ReadPng(q.picture, image)) << q.picture;
            EXPECT_EQ(image.width, width_) << q.picture;
            EXPECT_EQ(image.height, height_) << q.picture;
        }
    }
};

class HookPicturesAtScale1 : public HookPictures {
protected:
    void SetUp() override
    {
        versionMajor_ = 3;
        platformType_ = u"Palm PC2";
        HookPictures::SetUp();
    }
};

class HookPicturesAtScale2 : public HookPictures {
protected:
    void SetUp() override
    {
        versionMajor_ = 3;
        platformType_ = u"Palm PC2";
        width_ = 480;
        height_ = 640;
        HookPictures::SetUp();
    }
};

TEST_F(HookPicturesAtScale1, EveryBoxOfBothPackages) { TakeAll("scale1"); }

TEST_F(HookPicturesAtScale2, EveryBoxOfBothPackages) { TakeAll("scale2"); }

} // namespace
