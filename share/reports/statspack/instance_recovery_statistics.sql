--| The instance recovery estimates at the begin and at the end snapshot: the target and estimated
--| mean time to recover, the estimated recovery reads, and the redo blocks recovery would apply
--| against the targets set by the log file size, LOG_CHECKPOINT_TIMEOUT, LOG_CHECKPOINT_INTERVAL and
--| FAST_START_IO_TARGET. The smallest target drives incremental checkpointing.
select snap_id,
       decode(snap_id, :pBgnSnap, 'Begin', 'End') "Snapshot",
       target_mttr "Target MTTR (s)",
       estimated_mttr "Estimated MTTR (s)",
       recovery_estimated_ios "Recovery Estimated IOs",
       actual_redo_blks "Actual Redo Blocks",
       target_redo_blks "Target Redo Blocks",
       log_file_size_redo_blks "Log File Size Redo Blocks",
       log_chkpt_timeout_redo_blks "Log Ckpt Timeout Redo Blocks",
       log_chkpt_interval_redo_blks "Log Ckpt Interval Redo Blocks",
       fast_start_io_target_redo_blks "Fast Start IO Target Redo Blocks",
       ckpt_block_writes "Checkpoint Block Writes"
  from stats$instance_recovery
 where snap_id in (:pBgnSnap, :pEndSnap)
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by snap_id
