// What the Mac folder items need of the subsystems that own pictures,
// sounds, movies and edit fields to move them between files and objects. Each entry is
// installed by its owner and null until then; a folder item answers nil or
// false while it is (no picture, sound or movie is made).
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>

class FolderItemImp;

struct MediaFileServices {
    // ---- Graphics (8)
    // A new Picture of the file's first image, with its mask Picture when it
    // has alpha; nil for a file that is no image we read.
    RuntimeObject* (*loadPictureFromPath)(const std::string& path) = nullptr;
    // A new vector Picture of a PICT file's drawing (its Objects a Group2D,
    // its size the frame); nil for a file that is no PICT.
    RuntimeObject* (*loadVectorPictureFromPath)(const std::string& path) = nullptr;
    // Whether the object is a Picture.
    bool (*isPicture)(RuntimeObject* object) = nullptr;
    // Writes the picture's image as the type identifier to the path,
    // replacing the file only once the new one is whole; white left
    // transparent when whiteTransparent; false without pixels or on failure.
    bool (*savePictureToPath)(RuntimeObject* picture, const char* typeIdentifier, bool whiteTransparent,
                              const std::string& path) = nullptr;
    // Whether the picture has a mask Picture.
    bool (*pictureHasMask)(RuntimeObject* picture) = nullptr;
    // The picture's Transparent value.
    int32_t (*pictureTransparent)(RuntimeObject* picture) = nullptr;

    // ---- Sound and movies (8)
    // A new Sound of the item's file (its 'snd ' resource, else its decoded audio).
    RuntimeObject* (*openAsSound)(FolderItemImp* item) = nullptr;
    // A new Movie of the item's file.
    RuntimeObject* (*openAsMovie)(FolderItemImp* item) = nullptr;

    // ---- Text editing (12)
    // The EditField's pane loads the item's styled-text file (loadFromFile)
    // or saves itself to it (saveToFile); false for a field without a pane.
    bool (*openStyledEditField)(RuntimeObject* field, FolderItemImp* item) = nullptr;
    bool (*saveStyledEditField)(RuntimeObject* field, FolderItemImp* item) = nullptr;
};

MediaFileServices& GetMediaFileServices();
