/*
 * Splits a command's words in one pass into positional words, flags, single-value options and
 * two-value pairs, then answers lookups from those maps. Any word starting with "--" that none of
 * the three sets names throws UsageError.
 */
#include "cli/arguments.h"

namespace orx::cli {

Arguments::Arguments(const QStringList& words, const std::set<QString>& options, const std::set<QString>& flags,
                     const std::set<QString>& pairs) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QLatin1String("--"))) {
            positional_.append(word);
        } else if (flags.count(word)) {
            flags_.insert(word);
        } else if (options.count(word)) {
            // The bounds check comes before the value is read, so "--out" as the last word throws
            // instead of reading past the list. A following word is taken as the value even when
            // it starts with "--".
            if (i + 1 >= words.size()) throw UsageError(word.toStdString() + " needs a value");
            options_[word].append(words[++i]);
        } else if (pairs.count(word)) {
            if (i + 2 >= words.size()) throw UsageError(word.toStdString() + " needs two values");
            // A repeated pair keeps only its last two values, while a repeated option collects
            // every value.
            pairs_[word] = {words[i + 1], words[i + 2]};
            i += 2;
        } else {
            throw UsageError("unknown option " + word.toStdString());
        }
    }
}

std::optional<QString> Arguments::option(const QString& name) const {
    const auto found = options_.find(name);
    if (found == options_.end()) return std::nullopt;
    return found->second.last();
}

QStringList Arguments::values(const QString& name) const {
    const auto found = options_.find(name);
    return found == options_.end() ? QStringList() : found->second;
}

QString Arguments::required(const QString& name) const {
    const auto value = option(name);
    if (!value) throw UsageError(name.toStdString() + " is required");
    return *value;
}

std::optional<std::pair<QString, QString>> Arguments::pair(const QString& name) const {
    const auto found = pairs_.find(name);
    if (found == pairs_.end()) return std::nullopt;
    return found->second;
}

}  // namespace orx::cli
