/*
 * Makes the audio source, world effect and text mesh components known to a ComponentRegistry under
 * their template names. RegisterAudioAndEffectComponents adds the whole group, while the audio
 * source and the text mesh can also be registered alone. A field pairs a name with a setter and,
 * in most cases, a getter.
 */
#include "engine/EffectRegistration.h"

#include "PresentationRegistration.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/TextMesh.h"
#include "engine/WorldEffectRegistration.h"

namespace engine {

void RegisterAudioAndEffectComponents(ComponentRegistry& registry) {
    RegisterAudioSourceComponent(registry);
    RegisterWorldEffectComponents(registry);
    RegisterTextMeshComponent(registry);
}

void RegisterAudioSourceComponent(ComponentRegistry& registry) {
    // "clip" has a setter but no getter: the source keeps the loaded clip, not the path it came
    // from. "volume" is bound to the clamping setter, so 1.5 becomes 1.
    registry.Register<AudioSource>(
        "AudioSource", Field<AudioSource>("clip", &AudioSource::SetClipPath),
        Field<AudioSource>("volume", &AudioSource::SetVolume, &AudioSource::volume),
        Field<AudioSource>("loop", &AudioSource::SetLoop, &AudioSource::loop),
        Field<AudioSource>("playOnAwake", &AudioSource::SetPlayOnAwake, &AudioSource::playOnAwake),
        Field<AudioSource>("mute", &AudioSource::SetMute, &AudioSource::mute),
        Field<AudioSource>("group", &AudioSource::SetGroup, &AudioSource::group));
}

void RegisterTextMeshComponent(ComponentRegistry& registry) {
    // The strings are the names templates use, so renaming one breaks templates that set it, even
    // if the C++ members stay the same.
    registry.Register<TextMesh>("TextMesh", Field<TextMesh>("text", &TextMesh::SetText, &TextMesh::text),
                                Field<TextMesh>("characterSize", &TextMesh::SetCharacterSize, &TextMesh::characterSize),
                                Field<TextMesh>("fontSize", &TextMesh::SetFontSize, &TextMesh::fontSize),
                                Field<TextMesh>("anchor", &TextMesh::SetAnchor, &TextMesh::anchor),
                                Field<TextMesh>("alignment", &TextMesh::SetAlignment, &TextMesh::alignment),
                                Field<TextMesh>("color", &TextMesh::SetColor, &TextMesh::color),
                                Field<TextMesh>("richText", &TextMesh::SetRichText, &TextMesh::richText),
                                Field<TextMesh>("lineSpacing", &TextMesh::SetLineSpacing, &TextMesh::lineSpacing),
                                Field<TextMesh>("sortingOrder", &TextMesh::SetSortingOrder, &TextMesh::sortingOrder));
}

}  // namespace engine
