<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- What a screen reader calls the calculator window and its controls (their AccessibleName
     in calculator/Unit1.json), and the words it says in the numbers of the result
     (calculator/SpokenNumber.h). The reader says the role itself, so each name is the plain
     name alone. The captions, "error", the messages and the titles are never translated. -->
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>TForm1</name>
    <message>
        <extracomment>Form1, the window; its caption Калькулятор stays in every language</extracomment>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
    <message>
        <extracomment>Label1, the result of the last =, or error</extracomment>
        <source>result</source>
        <translation>результат</translation>
    </message>
    <message>
        <extracomment>Edit1, the entry field of the first operand</extracomment>
        <source>first number</source>
        <translation>первое число</translation>
    </message>
    <message>
        <extracomment>Edit2, the entry field of the second operand</extracomment>
        <source>second number</source>
        <translation>второе число</translation>
    </message>
    <message>
        <extracomment>Button1, the button captioned +</extracomment>
        <source>plus</source>
        <translation>плюс</translation>
    </message>
    <message>
        <extracomment>Button2, the button captioned -</extracomment>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <extracomment>Button3, the button captioned *</extracomment>
        <source>multiply</source>
        <translation>умножить</translation>
    </message>
    <message>
        <extracomment>Button4, the button captioned /</extracomment>
        <source>divide</source>
        <translation>разделить</translation>
    </message>
    <message>
        <extracomment>Button5, the button captioned =, which shows the result</extracomment>
        <source>equals</source>
        <translation>равно</translation>
    </message>
    <message>
        <extracomment>Button6, the button captioned C, which empties both fields</extracomment>
        <source>clear</source>
        <translation>очистить</translation>
    </message>
</context>
<context>
    <name>SpokenNumber</name>
    <message>
        <extracomment>Said for the sign of a negative number or exponent: -0,5 is said "minus 0,5"</extracomment>
        <source>minus</source>
        <translation>минус</translation>
    </message>
    <message>
        <extracomment>Said for the letter before a number's exponent: 1E-15 is said "1 E minus 15" (in Cyrillic: a Russian voice reads the Latin E in English, "ee", which sounds like "и", "and")</extracomment>
        <source>E</source>
        <translation>Е</translation>
    </message>
</context>
</TS>
