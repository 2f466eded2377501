package com.qz.lib.photo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.awt.Color;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class VxPhotoViewTest {
    @TempDir Path folder;

    /** A picture whose left half is red and right half blue. */
    private static BufferedImage halves(int width, int height) {
        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                picture.setRGB(x, y, x < width / 2 ? Color.RED.getRGB() : Color.BLUE.getRGB());
            }
        }
        return picture;
    }

    @Test
    void theMiddleIsCutToTheShapeAskedFor() {
        BufferedImage wide = VxPhotoView.crop(halves(300, 200), 1, 1);
        assertEquals(200, wide.getWidth());
        assertEquals(200, wide.getHeight());
        assertEquals(Color.RED.getRGB(), wide.getRGB(0, 100));
        assertEquals(Color.BLUE.getRGB(), wide.getRGB(199, 100));

        BufferedImage tall = VxPhotoView.crop(halves(100, 400), 2, 1);
        assertEquals(100, tall.getWidth());
        assertEquals(50, tall.getHeight());
        assertEquals(300, VxPhotoView.crop(halves(300, 200), 0, 1).getWidth());
    }

    @Test
    void thePictureIsSavedAsAPngOfTheSizeAskedForAndANonPictureGivesNothing() throws IOException {
        File picture = folder.resolve("holiday.jpg").toFile();
        ImageIO.write(halves(640, 480), "jpg", picture);
        File saved = VxPhotoView.getInstance().edit(picture, folder.resolve("photo").toFile(), 1, 1, 200, 200);
        BufferedImage read = ImageIO.read(saved);
        assertEquals(200, read.getWidth());
        assertEquals(200, read.getHeight());
        assertEquals("png", saved.getName().substring(saved.getName().length() - 3));

        File text = folder.resolve("notes.png").toFile();
        Files.writeString(text.toPath(), "not a picture");
        assertNull(VxPhotoView.getInstance().edit(text, folder.toFile(), 1, 1, 200, 200));
    }
}
