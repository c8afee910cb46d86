--| The instance's crash recovery position at the begin and end snapshots: the mean time to recover
--| that was targeted and estimated, the I/Os a recovery would need and the redo blocks it would read
--| against the limits set by the log file size and the checkpoint settings. The smallest limit
--| drives the checkpointing; an estimated MTTR above its target means the target cannot be met.
select decode(r.snap_id, :pBgnSnap, 'Begin', 'End') snapshot,
       r.target_mttr "Target MTTR (s)",
       r.estimated_mttr "Estimated MTTR (s)",
       r.recovery_estimated_ios "Recovery Estimated I/Os",
       r.actual_redo_blks "Actual Redo Blocks",
       r.target_redo_blks "Target Redo Blocks",
       r.log_file_size_redo_blks "Log File Size Redo Blocks",
       r.log_chkpt_timeout_redo_blks "Log Ckpt Timeout Redo Blocks",
       r.log_chkpt_interval_redo_blks "Log Ckpt Interval Redo Blocks"
  from dba_hist_instance_recovery r
 where r.dbid = :pDbId
   and r.instance_number = :pInstNum
   and r.snap_id in (:pBgnSnap, :pEndSnap)
 order by r.snap_id
