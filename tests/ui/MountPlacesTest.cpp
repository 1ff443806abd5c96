/*
 * Checks the mount-point helpers against plain inputs. userVolumeMountPoints reads a mounts table
 * given as text. folderPickerPlaces builds the folder picker's place list from a home folder and
 * volumes, and placeOfFolder picks the place a folder lies in.
 */
#include "shell/ui/MountPlaces.h"

#include <gtest/gtest.h>

using namespace pw::ui;

TEST(MountPlaces, OnlyVolumesUsersKeepFilesOnAreOffered)
{
    // Here \040 in a mount point stands for a space. proc, sysfs, tmpfs and cgroup entries and a
    // line without fields are dropped, while root, the vfat stick and the nfs share stay.
    const char* mounts = "proc /proc proc rw 0 0\n"
                         "sysfs /sys sysfs rw 0 0\n"
                         "/dev/vda / ext4 rw 0 0\n"
                         "tmpfs /dev/shm tmpfs rw 0 0\n"
                         "/dev/sdb1 /media/me/USB\\040STICK vfat rw 0 0\n"
                         "server:/share /mnt/share nfs4 rw 0 0\n"
                         "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
                         "broken-line\n";
    EXPECT_EQ(userVolumeMountPoints(mounts),
              (std::vector<std::string>{"/", "/media/me/USB STICK", "/mnt/share"}));
}

TEST(MountPlaces, RootHomeAndVolumesEachOnce)
{
    // Home's trailing slash is dropped, so it matches the volume /home/me and appears once.
    EXPECT_EQ(folderPickerPlaces("/home/me/", {"/", "/home/me", "/mnt/data"}),
              (std::vector<std::string>{"/", "/home/me", "/mnt/data"}));
    EXPECT_EQ(folderPickerPlaces("/", {}), std::vector<std::string>{"/"});
}

TEST(MountPlaces, AFolderLiesInTheLongestPlaceAboveIt)
{
    const std::vector<std::string> places{"/", "/home/me", "/home/me/disk"};
    // Of the places above the folder, the longest wins.
    EXPECT_EQ(placeOfFolder("/home/me/disk/x", places), "/home/me/disk");
    EXPECT_EQ(placeOfFolder("/home/me", places), "/home/me");
    EXPECT_EQ(placeOfFolder("/home/meat", places), "/"); // a name prefix is no parent
    EXPECT_EQ(placeOfFolder("/etc", places), "/");
}
