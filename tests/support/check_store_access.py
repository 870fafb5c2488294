#!/usr/bin/env python3
"""Checks that the configuration store hands out its contents read-only.

Everyone outside src/config/ changes the settings and the buttons through
the store's operations alone; so the store's public part may hold neither a
data member nor a function that gives a reference or pointer that is not
const. --self-test checks the check on headers of its own. Usage:
check_store_access.py <ConfigStore.h> | --self-test
"""
import re
import sys

import check_command

CLASS = "TConfigStore"
# A declaration that gives out a reference or pointer: "T& Name(" or "T* Name(".
GIVES_ACCESS = re.compile(r"^(?P<type>[\w:<>, ]+?)\s*[&*]\s*(?P<name>\w+)\s*\(")
ACCESS = re.compile(r"^\s*(public|protected|private|Q_SIGNALS|signals)\b[^:]*:")


def public_lines(text: str):
    """The public declarations of the class, one statement per item."""
    start = text.find(f"class {CLASS}")
    if start < 0:
        yield None, f"no class {CLASS}"
        return
    body = text[text.index("{", start) + 1:]
    depth, section, statement = 0, "private", ""
    for line in body.splitlines():
        code = line.split("//", 1)[0].strip()
        if depth == 0 and ACCESS.match(code):
            section = ACCESS.match(code).group(1)
            continue
        if depth == 0 and code.startswith("};"):
            return
        if section == "public" and depth == 0 and code:
            statement = f"{statement} {code}".strip()
            if statement.endswith((";", "}")) or "{" in statement:
                yield statement, None
                statement = ""
        depth += code.count("{") - code.count("}")


def problems(text: str):
    for statement, error in public_lines(text):
        if error:
            yield error
            continue
        if statement.startswith(("explicit", "Q_OBJECT", "using", "friend", "~", "struct", "enum")):
            continue
        if "(" not in statement and not statement.startswith("}"):
            yield f"public data member: {statement}"
            continue
        head = statement.split("(", 1)[0] + "("
        head = re.sub(r"^(static|virtual|inline|constexpr|\[\[nodiscard\]\])\s+", "", head)
        match = GIVES_ACCESS.match(head)
        if match and not match.group("type").startswith("const "):
            yield f"gives changeable access: {statement}"


def self_test() -> int:
    header = """
class TConfigStore : public QObject {
    Q_OBJECT
public:
    explicit TConfigStore(IMessages& messages);
    const TConfig& Config() const { return config_; }
    TSettings& Settings() { return config_.Settings; }
    TButtonList* List();
    bool AddButton(const TButtonOption& button);
    int Count = 0;
Q_SIGNALS:
    void ButtonsChanged();
private:
    TConfig& Mine();
    TConfig config_;
};
"""
    found = set(problems(header))
    expected = {
        "gives changeable access: TSettings& Settings() { return config_.Settings; }",
        "gives changeable access: TButtonList* List();",
        "public data member: int Count = 0;",
    }
    if found != expected:
        print("self-test: reported", sorted(found), "expected", sorted(expected))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(check_command.run(__doc__, self_test, lambda path: list(problems(path.read_text(encoding="utf-8")))))
