/*
 * Splits command-line words into positional words, flags, and options with values, using the sets
 * of names the command accepts. It also resolves the instances root from --root or the store's
 * default.
 */
#include "arguments.h"

#include "engine/catalog/instance_store.h"

namespace orx::orxdb {

Arguments::Arguments(const QStringList& words, const std::set<QString>& options, const std::set<QString>& flags) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Any word not starting with "--" is positional; the word after an option is always taken
        // as its value, even if it starts with "--".
        if (!word.startsWith(QLatin1String("--"))) {
            positional_.append(word);
        } else if (flags.count(word)) {
            flags_.insert(word);
        } else if (options.count(word)) {
            if (i + 1 >= words.size()) throw UsageError(word.toStdString() + " needs a value");
            // When an option is repeated, its last value is kept.
            options_[word] = words[++i];
        } else {
            // Any "--" word that is neither a known flag nor a known option is a usage error.
            throw UsageError("unknown option " + word.toStdString());
        }
    }
}

std::optional<QString> Arguments::option(const QString& name) const {
    const auto found = options_.find(name);
    if (found == options_.end()) return std::nullopt;
    return found->second;
}

std::filesystem::path Arguments::instancesRoot() const {
    // --root overrides the instance store's default root.
    if (const auto root = option(QStringLiteral("--root"))) return root->toStdString();
    return engine::InstanceStore::defaultRoot();
}

}  // namespace orx::orxdb
