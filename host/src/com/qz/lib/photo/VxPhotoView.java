package com.qz.lib.photo;

import com.zavolo.host.Device;
import java.awt.GraphicsEnvironment;
import java.awt.Image;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;
import javax.swing.JFileChooser;
import javax.swing.SwingUtilities;
import javax.swing.filechooser.FileNameExtensionFilter;

/**
 * Takes or picks a picture, crops and scales it, and saves it for the native side. The desktop has no camera, so both
 * ways pick a picture file: the one named in the setting "device-picture" when there is one, else the one that the user
 * chooses in a file dialog. With neither a setting nor a display nothing can be picked, which is reported as an
 * abandoned pick.
 *
 * <p>Of the four numbers, the first two are the shape to crop to (width to height, 0 to keep the picture's own) and
 * the last two the size to scale to (0 to keep it). The picture is saved as a PNG under "photo/" in the data folder,
 * and the result comes back through the native method from the device services' thread.
 */
public final class VxPhotoView {
    public static final String PICTURE_SETTING = "device-picture";

    private static final VxPhotoView INSTANCE = new VxPhotoView();
    private static final String[] PICTURE_TYPES = {"png", "jpg", "jpeg", "gif", "bmp"};

    private int saved;

    private VxPhotoView() {}

    public static VxPhotoView getInstance() {
        return INSTANCE;
    }

    private static native void didPhotoEditFinish(boolean ok, String path);

    public void showCamera(int shapeWidth, int shapeHeight, int width, int height) {
        pick("Take a picture", shapeWidth, shapeHeight, width, height);
    }

    public void showPictureAlbum(int shapeWidth, int shapeHeight, int width, int height) {
        pick("Choose a picture", shapeWidth, shapeHeight, width, height);
    }

    private void pick(String title, int shapeWidth, int shapeHeight, int width, int height) {
        String setting = Device.settingOf(PICTURE_SETTING);
        File folder = new File(Device.folder(), "photo");
        if (!setting.isEmpty()) {
            File picture = new File(setting);
            Device.post(() -> finish(edit(picture, folder, shapeWidth, shapeHeight, width, height)));
            return;
        }
        if (GraphicsEnvironment.isHeadless()) {
            Device.warning("photo: no display to choose a picture on, and no setting " + PICTURE_SETTING);
            Device.post(() -> finish(null));
            return;
        }
        SwingUtilities.invokeLater(() -> {
            JFileChooser chooser = new JFileChooser();
            chooser.setDialogTitle(title);
            chooser.setFileFilter(new FileNameExtensionFilter("Pictures", PICTURE_TYPES));
            File picture =
                chooser.showOpenDialog(null) == JFileChooser.APPROVE_OPTION ? chooser.getSelectedFile() : null;
            Device.post(
                () -> finish(picture == null ? null : edit(picture, folder, shapeWidth, shapeHeight, width, height)));
        });
    }

    private static void finish(File picture) {
        didPhotoEditFinish(picture != null, picture == null ? "" : picture.getAbsolutePath());
    }

    /** The picture cropped and scaled and saved in `folder`, or null when it cannot be read or saved. */
    File edit(File picture, File folder, int shapeWidth, int shapeHeight, int width, int height) {
        BufferedImage read;
        try {
            read = ImageIO.read(picture);
        } catch (IOException unreadable) {
            read = null;
        }
        if (read == null) {
            Device.warning("photo: " + picture.getName() + " is not a picture");
            return null;
        }
        BufferedImage cropped = crop(read, shapeWidth, shapeHeight);
        int outWidth = width > 0 ? width : cropped.getWidth();
        int outHeight = height > 0 ? height : cropped.getHeight();
        BufferedImage scaled = new BufferedImage(outWidth, outHeight, BufferedImage.TYPE_INT_ARGB);
        var graphics = scaled.createGraphics();
        graphics.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
        graphics.drawImage(cropped.getScaledInstance(outWidth, outHeight, Image.SCALE_SMOOTH), 0, 0, null);
        graphics.dispose();
        File saving;
        synchronized (this) {
            saving = new File(folder, "picked-" + System.currentTimeMillis() + "-" + ++saved + ".png");
        }
        try {
            if (!folder.isDirectory() && !folder.mkdirs()) {
                throw new IOException("no folder " + folder);
            }
            ImageIO.write(scaled, "png", saving);
        } catch (IOException unwritable) {
            Device.error("photo: the picture cannot be saved: " + unwritable.getMessage());
            return null;
        }
        return saving;
    }

    /** The middle of the picture in the shape shapeWidth to shapeHeight; all of it when either is not positive. */
    static BufferedImage crop(BufferedImage picture, int shapeWidth, int shapeHeight) {
        if (shapeWidth <= 0 || shapeHeight <= 0) {
            return picture;
        }
        int width = picture.getWidth();
        int height = picture.getHeight();
        if ((long) width * shapeHeight > (long) height * shapeWidth) {
            int cut = (int) ((long) height * shapeWidth / shapeHeight);
            return picture.getSubimage((width - cut) / 2, 0, Math.max(1, cut), height);
        }
        int cut = (int) ((long) width * shapeHeight / shapeWidth);
        return picture.getSubimage(0, (height - cut) / 2, width, Math.max(1, cut));
    }
}
