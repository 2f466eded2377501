package com.qz.lib.contact;

import com.zavolo.host.Device;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * The phone's address book. The desktop has none of its own, so it is the file Contacts.txt in the data folder: one
 * contact a line, its name, a tab and its number; empty lines and lines that begin with "#" are skipped, and a line
 * without a tab is a number without a name. Reading happens on the device services' thread, which then reports
 * through the native method; the records are kept until the next reading.
 */
public final class ContactList {
    public static final String FILE = "Contacts.txt";

    /** One contact as the address book holds it. */
    public static final class ContactInfo {
        private final String name;
        private final String number;

        ContactInfo(String name, String number) {
            this.name = name;
            this.number = number;
        }

        public String getName() {
            return name;
        }

        public String getNumber() {
            return number;
        }
    }

    private static final ContactList INSTANCE = new ContactList();

    private volatile List<ContactInfo> contacts = List.of();

    private ContactList() {}

    public static ContactList getInstance() {
        return INSTANCE;
    }

    private static native void didLoadContactFinish();

    public void getContactListFromPhone() {
        File file = Device.file(FILE);
        Device.post(() -> {
            contacts = read(file);
            didLoadContactFinish();
        });
    }

    /** The contacts of the address book file; none when there is no such file. */
    static List<ContactInfo> read(File file) {
        List<String> lines;
        try {
            lines = Files.readAllLines(file.toPath(), StandardCharsets.UTF_8);
        } catch (IOException missing) {
            Device.info("contacts: the address book (" + FILE + " in the data folder) is empty");
            return List.of();
        }
        List<ContactInfo> read = new ArrayList<>();
        for (String line : lines) {
            String trimmed = line.strip();
            if (trimmed.isEmpty() || trimmed.startsWith("#")) {
                continue;
            }
            int tab = trimmed.lastIndexOf('\t');
            String name = tab < 0 ? "" : trimmed.substring(0, tab).strip();
            read.add(new ContactInfo(name, trimmed.substring(tab + 1).strip()));
        }
        return List.copyOf(read);
    }

    public int getCount() {
        return contacts.size();
    }

    /** The contact at `index`, or null out of range. */
    public ContactInfo getContactItem(int index) {
        List<ContactInfo> current = contacts;
        return index >= 0 && index < current.size() ? current.get(index) : null;
    }

    /** Composes a text message for the user to send; the desktop cannot send one, so it says so in the log. */
    public void doSendSmsToPhone(String number, String text) {
        int length = text == null ? 0 : text.codePointCount(0, text.length());
        Device.info("contacts: a text message of " + length + " characters is composed for a contact");
    }
}
